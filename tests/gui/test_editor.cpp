// The paint program of the GUI tests: registered as the program that edits
// PNG files, it reads the picture it is given, turns every colour into its
// opposite and saves it over the same file, as a painter's save would.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "imaging/image.h"
#include "imaging/png.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velkora-test-editor FILE.png\n");
        return 2;
    }
    const std::string path = argv[1];
    vk::PngHeader header;
    if (!vk::PeekPngHeader(path, header)) return 1;
    const int width = static_cast<int>(header.width), height = static_cast<int>(header.height);
    const int depth = header.colourType == 3 ? vk::kDepth8 : vk::kDepth24;
    std::vector<std::uint8_t> image(vk::ImageSize(width, height, depth));
    if (!vk::LoadPngFile(path, image.data(), width, height, depth).ok()) return 1;
    // 8-bit pictures keep their palette: the index is turned instead.
    for (std::size_t i = static_cast<std::size_t>(vk::PixelOffset(depth)); i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(255 - image[i]);
    return vk::SavePngFile(path, image.data(), width, height).ok() ? 0 : 1;
}
