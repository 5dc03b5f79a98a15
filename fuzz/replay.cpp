// Feeds every file of the fuzz target's corpus to the target once, built
// with the ordinary compiler and no libFuzzer: ctest's replay of fuzz/corpus,
// so that an input that once found a fault keeps guarding against it.
//   fuzz_replay FILE_OR_FOLDER...
// Exits 1 when an input cannot be read or none was given; a failed check in
// the target aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

namespace {

void replay(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", file.c_str());
        std::exit(1);
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    // Named before it runs: an abort in the target then says which input.
    std::fprintf(stderr, "%s (%zu bytes)\n", file.c_str(), bytes.size());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

int main(int argc, char** argv)
{
    int n = 0;
    for (int i = 1; i < argc; ++i) {
        if (!fs::is_directory(argv[i])) {
            replay(argv[i]);
            ++n;
            continue;
        }
        for (const auto& e : fs::directory_iterator(argv[i])) {
            if (e.is_regular_file()) {
                replay(e.path());
                ++n;
            }
        }
    }
    if (n == 0) {
        std::fprintf(stderr, "no corpus input given\n");
        return 1;
    }
    std::printf("%d inputs replayed\n", n);
    return 0;
}
