// Fuzz target of ReadImageChunk: the first two input bytes choose the file
// version, section, item and form; the rest is the car set file, read from
// memory into a destination of exactly the image's size.
#include <cstdint>
#include <vector>

#include "carset/image_sections.h"
#include "imaging/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int version = (data[0] & 0x80) ? 100 : 110;
    const auto section = static_cast<vk::ImageSection>((data[0] & 0x7F) % vk::kImageSectionCount);
    const vk::ImageSectionLayout& layout = vk::SectionLayout(section);
    const int form = (data[1] >> 7) % layout.forms;
    const int index = (data[1] & 0x7F) % layout.items;
    std::vector<std::uint8_t> image(vk::SectionImageSize(section, form));
    {
        vk::InStream probe(data + 2, size - 2);
        vk::ReadImageChunk(probe, version, section, index, form, nullptr, 0);
    }
    vk::InStream in(data + 2, size - 2);
    vk::ReadImageChunk(in, version, section, index, form, image.data(), image.size());
    return 0;
}
