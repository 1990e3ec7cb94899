// Stand-in for libFuzzer where the compiler has none (build with WT_SANITIZE): runs every seed
// file given, then the given number of random mutations of them ("-runs=N", "-seed=S").
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Collects seed inputs from the command line, hands each unchanged to the linked fuzz target, then
// feeds it mutated copies, one call after another in the same process. State the target keeps
// therefore carries over between inputs, and an exception it lets out ends the run before the
// summary line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    long runs = 0;
    unsigned seed = 1;
    std::vector<std::vector<uint8_t>> seeds;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-runs=", 6) == 0) runs = std::atol(argv[i] + 6);
        else if (std::strncmp(argv[i], "-seed=", 6) == 0) seed = static_cast<unsigned>(std::atol(argv[i] + 6));
        else {
            std::ifstream in(argv[i], std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    // With no files given, one empty input is run; it also keeps the modulo by seeds.size() below
    // from dividing by zero.
    if (seeds.empty()) seeds.emplace_back();
    for (const auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
    std::mt19937 rng(seed);
    for (long r = 0; r < runs; ++r) {
        std::vector<uint8_t> b = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the size, so an insertion can append; changing and erasing
            // test for that, and cutting there leaves the bytes as they were.
            const size_t at = b.empty() ? 0 : rng() % (b.size() + 1);
            switch (rng() % 4) {
            case 0: if (at < b.size()) b[at] = static_cast<uint8_t>(rng()); break;   // change a byte
            case 1: b.insert(b.begin() + static_cast<long>(at), static_cast<uint8_t>(rng())); break;
            case 2: if (at < b.size()) b.erase(b.begin() + static_cast<long>(at)); break;
            case 3: b.resize(at); break;                                                // cut short
            }
        }
        LLVMFuzzerTestOneInput(b.data(), b.size());
    }
    std::printf("%zu seeds, %ld mutations: clean\n", seeds.size(), runs);
    return 0;
}
