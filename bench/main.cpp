// Runs the benchmarks on SDL's dummy driver, then sets the figures that
// matter side by side: a frame against its floor, and what the rest of the
// program adds to a frame. Each figure is the median over the repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

class Collector : public benchmark::ConsoleReporter {
public:
    // Colour only for a terminal, as the library's own reporter does.
    Collector() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred)
                continue;
            const std::string name = r.run_name.function_name +
                                     (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            const double ns = r.GetAdjustedRealTime() *
                              1e9 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            times[name].push_back(ns);
            for (const auto& [counter, c] : r.counters)
                counters[name + " " + counter].push_back(c.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, std::vector<double>> times, counters;
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void summary(const Collector& c)
{
    const auto t = [&](const char* name) {
        const auto i = c.times.find(name);
        return i == c.times.end() ? 0.0 : median(i->second);
    };
    const auto k = [&](const char* name) {
        const auto i = c.counters.find(name);
        return i == c.counters.end() ? 0.0 : median(i->second);
    };
    const double frame = t("frame");
    std::printf("\n");
    if (frame > 0 && t("floor") > 0)
        std::printf("frame / floor:            %.3f  (goal: at most 1.05)\n", frame / t("floor"));
    if (frame > 0 && t("soft_frame") > 0)
        std::printf("software type / x87:      %.3f  (goal: at most 1.3)\n", t("soft_frame") / frame);
    if (frame > 0) {
        const char* parts[] = {"plots", "present_frame/scale:1", "present_frame/scale:2",
                               "present_all/scale:1", "present_all/scale:2"};
        for (const char* p : parts)
            if (t(p) > 0)
                std::printf("%-25s %.4f of a frame\n", p, t(p) / frame);
    }
    if (k("program fps") > 0)
        std::printf("program:                  %.0f frames/s, %.2f %% of a frame is not simulation "
                    "work (goal: under 5 %%)\n",
                    k("program fps"), k("program other_pct"));
}

} // namespace

int main(int argc, char** argv)
{
    // The presentation runs headless, whatever the session has.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Collector c;
    benchmark::RunSpecifiedBenchmarks(&c);
    summary(c);
    benchmark::Shutdown();
    return 0;
}
