// Fuzz target of the car set reader: OpenCarSet on the input as it stands
// and once more with its checksum trailer made valid (so the readers behind
// the checksum are reached), then every item probed and read.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "carset/carset_file.h"
#include "carset/image_sections.h"

namespace {

std::string TempPath() {
    return "/tmp/velkora-fuzz-open-" + std::to_string(::getpid()) + ".rv3";
}

void WriteFileBytes(const std::string& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

void FixTrailer(std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < 8) return;
    const std::size_t body = bytes.size() - 8;
    const std::size_t n = body < 32768 ? body : 32768;
    vk::ChecksumPair pair;
    for (std::size_t i = body - n; i < body; ++i) pair.Add(bytes[i]);
    std::uint16_t v[4] = {pair.sum, pair.rotation, 0, 0};
    for (std::size_t i = 0; i < n; ++i) pair.Add(bytes[i]);
    v[2] = pair.sum;
    v[3] = pair.rotation;
    for (int i = 0; i < 4; ++i) {
        bytes[body + 2 * i] = static_cast<std::uint8_t>(v[i] & 0xFF);
        bytes[body + 2 * i + 1] = static_cast<std::uint8_t>(v[i] >> 8);
    }
}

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
    const std::string path = TempPath();
    vk::ResetCarSet(*carSet);

    WriteFileBytes(path, data, size);
    vk::OpenCarSet(*carSet, path);

    std::vector<std::uint8_t> fixed(data, data + size);
    FixTrailer(fixed);
    WriteFileBytes(path, fixed.data(), fixed.size());
    if (vk::OpenCarSet(*carSet, path) == 0) ReadEveryItem(path, carSet->fileVersion, image);
    std::remove(path.c_str());
    return 0;
}
