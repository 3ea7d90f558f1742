// Runs a fuzz target's entry point on each file named on the command line.
#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::FILE* f = std::fopen(argv[i], "rb");
        if (!f) { std::fprintf(stderr, "cannot open %s\n", argv[i]); return 2; }
        std::vector<std::uint8_t> data;
        int c;
        while ((c = std::fgetc(f)) != EOF) data.push_back(static_cast<std::uint8_t>(c));
        std::fclose(f);
        LLVMFuzzerTestOneInput(data.data(), data.size());
        std::printf("%s: ok\n", argv[i]);
    }
    return 0;
}
