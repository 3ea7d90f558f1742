// Fuzz target for the game-form wheel and tread bitmaps (and the whole-item
// bitmaps the same reader accepts): byte 0 picks the item (bit 0) and the
// half (bit 1); the rest is the file.
#include <cstdint>
#include <vector>

#include "fuzz_input.h"
#include "pages/wheel_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const vk::WheelItem item = data[0] & 1 ? vk::WheelItem::Tread : vk::WheelItem::InternalWheel;
    const int half = data[0] & 2 ? vk::kHalf2 : vk::kHalf1;
    const std::string path = vk::fuzz::WriteInputFile("wheel", ".bmp", data + 1, size - 1);
    if (path.empty()) return 0;
    static std::vector<std::uint8_t> image(vk::WheelForm(vk::WheelItem::InternalWheel).size >
                                                   vk::WheelForm(vk::WheelItem::Tread).size
                                               ? vk::WheelForm(vk::WheelItem::InternalWheel).size
                                               : vk::WheelForm(vk::WheelItem::Tread).size);
    vk::ReadGameFormHalf(path, item, image.data(), half);
    return 0;
}
