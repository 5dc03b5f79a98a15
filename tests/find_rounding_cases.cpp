// Finds the inputs of the rounding-point tests. For each point where a value
// is stored as float or handed over as double, it looks for inputs on which
// the right evaluation stores another float than each slip of
// rounding_model.h: first the one input of a broad sample that shows the
// most slips, or failing that one found to show them all in two minutes of
// search; then, for each slip still unshown, a search of its own
// (exhaustive for the damped velocity, which depends on one float only).
// Prints the cases as rows of the tests' table, then checks which slips the
// 10,000-frame run's digest would notice. About ten minutes on four
// threads; not a test.
#include "../support/state.h"
#include "../support/rounding_cases.h"
#include "../support/state_digest.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

using namespace rounding;

namespace {

constexpr int threads = 4;
constexpr double budget_seconds = 120;

struct Rng {
    std::mt19937_64 g;
    std::uint64_t bits(int n) { return g() >> (64 - n); }
    bool coin() { return bits(1) != 0; }
    int upto(int n) { return static_cast<int>(g() % static_cast<std::uint64_t>(n)); }
};

float from_parts(bool neg, int exp, std::uint32_t mant)
{
    return std::bit_cast<float>((neg ? 0x80000000u : 0u) | (static_cast<std::uint32_t>(exp + 127) << 23) |
                                (mant & 0x7fffffu));
}

// Random sign, exponent in [emin, emax], random mantissa.
float wide(Rng& r, int emin, int emax)
{
    return from_parts(r.coin(), emin + r.upto(emax - emin + 1), static_cast<std::uint32_t>(r.bits(23)));
}

float realistic(Rng& r)
{
    return static_cast<float>(static_cast<double>(r.bits(32)) / 4294967296.0 * 6000.0 - 3000.0);
}

float any(Rng& r)
{
    return r.coin() ? realistic(r) : wide(r, -40, 40);
}

float mass(Rng& r)
{
    return r.coin() ? static_cast<float>(r.upto(328)) : std::fabs(wide(r, -20, 30));
}

// A float gap binary places below x with a sparse mantissa: differences
// with x then have more bits than a double, or than an extended, holds.
float far_below(Rng& r, float x, int gap)
{
    const int e = std::ilogb(x) - gap;
    const auto sparse = static_cast<std::uint32_t>(r.bits(23) & r.bits(23) & r.bits(23));
    return e < -126 ? 0.0f : from_parts(r.coin(), e, sparse);
}

float partner(Rng& r, float x)
{
    switch (r.upto(3)) {
    case 0: return far_below(r, x, 25 + r.upto(36));
    case 1: return x + realistic(r) / 1000;
    default: return any(r);
    }
}

// Moves v by up to four floats either way.
float jitter(Rng& r, float v)
{
    for (int k = r.upto(9) - 4; k != 0; k += k > 0 ? -1 : 1)
        v = std::nextafter(v, k > 0 ? INFINITY : -INFINITY);
    return v;
}

// A rounding midpoint of floats a few places above |v|.
ld midpoint_above(Rng& r, ld v)
{
    const float f = static_cast<float>(std::fabs(v));
    const ld ulp = std::nextafter(f, INFINITY) - ld{f};
    return f + ulp * (r.upto(8) + 0.5L);
}

// Tunes y1 - y2 to t to about 48 bits: y1 takes t's float, y2 the rest.
void tune(Rng& r, float& y1, float& y2, ld t)
{
    y1 = static_cast<float>(t);
    y2 = jitter(r, static_cast<float>(y1 - t));
}

// Points whose distance lies within a hair of a float rounding midpoint, so
// that the last bits of the square root decide how d rounds.
void steer_dist(Rng& r, float* a)
{
    const ld dx = std::fabs(static_cast<ld>(a[0]) - a[2]);
    const ld m = midpoint_above(r, dx);
    tune(r, a[1], a[3], std::sqrt(m * m - dx * dx));
    if (r.coin()) { // the same distance with x and y exchanged
        std::swap(a[0], a[1]);
        std::swap(a[2], a[3]);
    }
}

// Points whose direction lies within a hair of a float rounding midpoint;
// one difference is tuned to the other, most finely where the direction is
// nearly along the other axis.
void steer_ang(Rng& r, float* a)
{
    const float near = r.coin() ? wide(r, -12, 0) : (r.coin() ? 1.5707964f : 3.1415925f) * (r.coin() ? 1 : -1);
    const ld m = (r.coin() ? 1 : -1) * midpoint_above(r, jitter(r, near));
    if (r.coin()) { // x2 - x1 tuned to the given y2 - y1 instead
        if ((a[3] > a[1]) != (std::sin(m) > 0))
            std::swap(a[1], a[3]);
        tune(r, a[2], a[0], (static_cast<ld>(a[3]) - a[1]) / std::tan(m));
        return;
    }
    if ((a[2] > a[0]) != (std::cos(m) > 0))
        std::swap(a[0], a[2]);
    tune(r, a[3], a[1], (static_cast<ld>(a[2]) - a[0]) * std::tan(m));
}

// A small float that brings value + it close to a float rounding midpoint,
// so that the last bits of value decide how the sum rounds.
float toward_midpoint(Rng& r, ld value)
{
    const float f = static_cast<float>(value);
    const ld other = std::nextafter(f, r.coin() ? INFINITY : -INFINITY);
    return jitter(r, static_cast<float>((f + other) / 2 - value));
}

Input sample(Point p, Rng& r)
{
    Input in{p, {}};
    float* a = in.a;
    switch (p) {
    case Point::velocity:
        a[1] = wide(r, -30, 30);
        return in;
    case Point::position:
        a[1] = r.coin() ? realistic(r) / 100 : wide(r, -30, 30);
        a[0] = r.coin() ? toward_midpoint(r, a[1] * ld{0.999}) : any(r);
        return in;
    default: break;
    }
    if (p == Point::pull && r.coin()) {
        // On the x axis: cos is 1 and sin 0, so xm receives pull itself.
        a[2] = std::fabs(wide(r, -20, 20));
        a[4] = mass(r);
        return in;
    }
    a[0] = any(r);
    a[1] = any(r);
    a[2] = partner(r, a[0]);
    a[3] = partner(r, a[1]);
    a[4] = mass(r);
    if (p == Point::dist && r.coin())
        steer_dist(r, a);
    if (p == Point::ang && r.coin())
        steer_ang(r, a);
    if (p != Point::sums)
        return in;
    const ld r0 = root(a[0], a[1], a[2], a[3], Fault::none);
    const ld ang = angle(a[0], a[1], a[2], a[3], Fault::none);
    const ld pl = pull(a[4], static_cast<float>(r0), r0, Fault::none);
    if (!std::isfinite(static_cast<float>(pl)))
        return in;
    a[5] = toward_midpoint(r, std::cos(static_cast<double>(ang)) * pl);
    a[6] = toward_midpoint(r, std::sin(static_cast<double>(ang)) * pl);
    return in;
}

bool finite_input(const Input& in)
{
    for (float v : in.a)
        if (!std::isfinite(v))
            return false;
    return true;
}

bool finite_and_shows(const Input& in, Fault f)
{
    return finite_input(in) && shows(in, f);
}

// A quick first look for the targeted search: on the x axis d is x2 and xm
// receives pull itself, so only pull needs working out.
bool may_show(const Input& in, Fault f)
{
    const float* a = in.a;
    if (in.point != Point::pull || a[0] != 0 || a[1] != 0 || a[3] != 0)
        return true;
    return pull(a[4], a[2], a[2], f) != pull(a[4], a[2], a[2], Fault::none);
}

// The input of a broad sample that shows the most of the point's slips.
Input broadest(Point p, Rng& r, std::vector<long>& hits, long n)
{
    Input best = sample(p, r);
    std::size_t most = 0;
    hits.assign(faults_at(p).size(), 0);
    for (long i = 0; i < n; ++i) {
        const Input in = sample(p, r);
        if (!finite_input(in))
            continue;
        const std::vector<Fault> s = shown(in);
        int j = 0;
        for (Fault f : faults_at(p)) {
            for (Fault g : s)
                hits[j] += g == f;
            ++j;
        }
        if (s.size() > most) {
            most = s.size();
            best = in;
        }
    }
    return best;
}

// Runs a candidate stream on each thread, made by make_next(thread): each
// call gives the next input, or nothing when the stream is done. Stops all
// at the first wanted input.
template <class MakeNext, class Wanted>
std::optional<Input> first_wanted(MakeNext make_next, Wanted wanted)
{
    std::atomic<bool> found{false};
    std::optional<Input> hit;
    std::mutex m;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            auto next = make_next(t);
            while (!found) {
                const std::optional<Input> in = next();
                if (!in)
                    return;
                if (wanted(*in)) {
                    std::lock_guard lock(m);
                    hit = *in;
                    found = true;
                }
            }
        });
    for (std::thread& t : pool)
        t.join();
    return hit;
}

// Every positive float as the velocity to be damped.
std::optional<Input> every_velocity(Fault f)
{
    const auto make_next = [](int t) {
        return [w = static_cast<std::uint32_t>(1 + t)]() mutable -> std::optional<Input> {
            if (w >= 0x7f800000u)
                return std::nullopt;
            const Input in{Point::velocity, {0, std::bit_cast<float>(w)}};
            w += threads;
            return in;
        };
    };
    return first_wanted(make_next, [f](const Input& in) { return finite_and_shows(in, f); });
}

// Samples of the point for a limited time.
template <class Wanted>
std::optional<Input> targeted(Point p, Wanted wanted, double seconds, std::uint64_t seed)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const auto make_next = [=](int t) {
        return [=, r = Rng{std::mt19937_64(seed + static_cast<std::uint64_t>(t))},
                i = 0L]() mutable -> std::optional<Input> {
            if (++i % 4096 == 0 && std::chrono::steady_clock::now() > end)
                return std::nullopt;
            return sample(p, r);
        };
    };
    return first_wanted(make_next, wanted);
}

// Pulls on the x axis, from a random mass across runs of consecutive
// distances: cheaper per input than sampling, for the slips that show only
// once in billions of inputs.
std::optional<Input> axis_sweep(Fault f, std::uint64_t seed)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(budget_seconds);
    const auto make_next = [=](int t) {
        return [=, r = Rng{std::mt19937_64(seed + static_cast<std::uint64_t>(t))}, i = 0L,
                in = Input{Point::pull, {}}]() mutable -> std::optional<Input> {
            if (i % (1 << 20) == 0) {
                if (std::chrono::steady_clock::now() > end)
                    return std::nullopt;
                in.a[2] = std::fabs(wide(r, -20, 20));
                in.a[4] = mass(r);
            }
            ++i;
            in.a[2] = std::nextafter(in.a[2], INFINITY);
            return in;
        };
    };
    return first_wanted(make_next, [f](const Input& in) { return may_show(in, f) && finite_and_shows(in, f); });
}

std::optional<Input> showing(Point p, Fault f, std::uint64_t seed)
{
    if (p == Point::velocity)
        return every_velocity(f);
    const auto wanted = [f](const Input& in) { return may_show(in, f) && finite_and_shows(in, f); };
    const std::optional<Input> in = targeted(p, wanted, budget_seconds, seed);
    return in || p != Point::pull ? in : axis_sweep(f, seed);
}

std::optional<Input> showing_all(Point p, std::uint64_t seed)
{
    const auto all = [p](const Input& in) {
        for (Fault f : faults_at(p))
            if (!may_show(in, f) || !finite_and_shows(in, f))
                return false;
        return true;
    };
    return targeted(p, all, budget_seconds, seed);
}

void hex(float v)
{
    if (v == 0)
        std::printf(std::signbit(v) ? "-0.0f" : "0.0f");
    else
        std::printf("%af", static_cast<double>(v));
}

void print_row(const Input& in)
{
    std::printf("    {Point::%s, {", name(in.point));
    for (int i = 0; i < 7; ++i) {
        if (i)
            std::printf(", ");
        hex(in.a[i]);
    }
    const Stored s = stored(in, Fault::none);
    std::printf("},\n     {");
    hex(std::bit_cast<float>(s[0]));
    std::printf(", ");
    hex(std::bit_cast<float>(s[1]));
    std::printf("}, {");
    const char* sep = "";
    for (Fault f : shown(in)) {
        std::printf("%sF::%s", sep, name(f));
        sep = ", ";
    }
    std::printf("}},\n");
}

void find_cases(Point p, Rng& r)
{
    std::vector<long> hits;
    const long n = 200000;
    std::vector<Input> cases{broadest(p, r, hits, n)};
    if (shown(cases[0]).size() < faults_at(p).size() && p != Point::velocity)
        if (const std::optional<Input> in = showing_all(p, r.g()))
            cases[0] = *in;
    std::printf("// %s: share of %ld broad samples showing each slip:", name(p), n);
    int j = 0;
    for (Fault f : faults_at(p))
        std::printf(" %s %.2g", name(f), static_cast<double>(hits[j++]) / n);
    std::printf("\n");
    for (Fault f : faults_at(p)) {
        bool covered = false;
        for (const Input& c : cases)
            covered = covered || finite_and_shows(c, f);
        if (covered)
            continue;
        if (const std::optional<Input> in = showing(p, f, r.g()))
            cases.push_back(*in);
        else
            std::printf("// %s: no input found that shows %s\n", name(p), name(f));
    }
    for (const Input& c : cases)
        print_row(c);
    std::fflush(stdout);
}

// The run of the tests, through the model with one slip.
std::uint64_t model_run(Fault f)
{
    Bodies b = starting(1);
    for (int frame = 0; frame < 10000; ++frame) {
        for (int k = 1; k <= 63; ++k) {
            const Moved mx = advance(b.x[k], b.xm[k], f);
            const Moved my = advance(b.y[k], b.ym[k], f);
            b.x[k] = mx.p;
            b.xm[k] = mx.v;
            b.y[k] = my.p;
            b.ym[k] = my.v;
        }
        for (int body = 1; body <= 63; ++body)
            for (int body2 = 1; body2 <= 63; ++body2) {
                if (body2 == body)
                    continue;
                const Pulled p = pair(
                    {b.x[body], b.y[body], b.x[body2], b.y[body2], b.mass[body2], b.xm[body], b.ym[body]}, f);
                b.xm[body] = p.xm;
                b.ym[body] = p.ym;
            }
    }
    return state_digest(b.x, b.y, b.xm, b.ym, b.mass);
}

void digest_sensitivity()
{
    Bodies b = starting(1);
    for (int frame = 0; frame < 10000; ++frame)
        b.frame();
    const std::uint64_t program = state_digest(b.x, b.y, b.xm, b.ym, b.mass);
    std::printf("// run digest: program 0x%016llx, model 0x%016llx\n",
                static_cast<unsigned long long>(program), static_cast<unsigned long long>(model_run(Fault::none)));
    std::vector<Fault> all;
    for (const FaultAt& r : fault_table)
        if (r.f != Fault::none)
            all.push_back(r.f);
    std::vector<std::uint64_t> got(all.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (std::size_t i; (i = next++) < all.size();)
                got[i] = model_run(all[i]);
        });
    for (std::thread& t : pool)
        t.join();
    std::printf("// slips the run digest does not notice:");
    for (std::size_t i = 0; i < all.size(); ++i)
        if (got[i] == program)
            std::printf(" %s", name(all[i]));
    std::printf("\n");
}

} // namespace

// With a point's name, searches for that point only.
int main(int argc, char** argv)
{
    Rng r{std::mt19937_64(20261222)};
    for (Point p : {Point::velocity, Point::position, Point::dist, Point::ang, Point::pull, Point::sums})
        if (argc < 2 || std::string_view(argv[1]) == name(p))
            find_cases(p, r);
    if (argc < 2)
        digest_sensitivity();
}
