// Fuzz target of the car set reader: OpenCarSet on the input as it stands
// and once more with its checksum trailer made valid (so the readers behind
// the checksum are reached), then every item probed and read.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "carset/carset_file.h"
#include "carset/image_sections.h"
#include "fuzz_input.h"

namespace {

void ReadEveryItem(const std::string& path, int version, std::vector<std::uint8_t>& image) {
    for (int s = 0; s < vk::kImageSectionCount; ++s) {
        const auto section = static_cast<vk::ImageSection>(s);
        const vk::ImageSectionLayout& layout = vk::SectionLayout(section);
        for (int form = 0; form < layout.forms; ++form)
            for (int index = 0; index < layout.items; ++index) {
                if (vk::ReadImageChunk(path, version, section, index, form, nullptr, 0) == vk::kChunkAbsent) continue;
                vk::ReadImageChunk(path, version, section, index, form, image.data(),
                                   vk::SectionImageSize(section, form));
            }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<vk::CarSet> carSet = vk::AllocateCarSet();
    static std::vector<std::uint8_t> image(vk::SectionImageSize(vk::ImageSection::Artwork, 0));
    if (size > (1u << 22)) return 0;
    const std::string path = vk::fuzz::WriteInputFile("open", ".rv3", data, size);
    if (path.empty()) return 0;
    vk::ResetCarSet(*carSet);
    vk::OpenCarSet(*carSet, path);

    // The same bytes with their trailer made valid, as the writer seals a file.
    if (size >= 8 && vk::WriteCarSetChecksum(path) && vk::OpenCarSet(*carSet, path).ok())
        ReadEveryItem(path, carSet->fileVersion, image);
    std::remove(path.c_str());
    return 0;
}
