// Reads the built velkora.exe as a file: its resource section must hold the
// manifest (visual styles, supported Windows versions, execution level) and
// a version resource whose version is the one the window title shows.
//
// The Windows program is built by tests/gui/run.sh, which runs this check
// with VELKORA_EXE naming the file it has just built; the native suite alone
// has no velkora.exe and reports the check as skipped.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shellrules/rules.h"
#include "velkora_strings.h"

namespace vk {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Bounded little-endian reads: nullopt past the end, never a read outside.
struct View {
    const Bytes& data;
    std::optional<std::uint32_t> U16(std::size_t at) const {
        if (at > data.size() || data.size() - at < 2) return std::nullopt;
        return static_cast<std::uint32_t>(data[at] | data[at + 1] << 8);
    }
    std::optional<std::uint32_t> U32(std::size_t at) const {
        if (at > data.size() || data.size() - at < 4) return std::nullopt;
        return static_cast<std::uint32_t>(data[at]) | static_cast<std::uint32_t>(data[at + 1]) << 8 |
               static_cast<std::uint32_t>(data[at + 2]) << 16 | static_cast<std::uint32_t>(data[at + 3]) << 24;
    }
};

// The resources of a PE file by type and name id (first language of each),
// or an error text saying where the file stopped making sense.
struct Resources {
    std::map<std::pair<std::uint32_t, std::uint32_t>, Bytes> byTypeAndId;
    std::string error;
};

Resources ReadResources(const Bytes& file) {
    Resources out;
    View v{file};
    auto fail = [&](const char* what) {
        out.error = what;
        return out;
    };
    if (file.size() < 64 || file[0] != 'M' || file[1] != 'Z') return fail("no MZ header");
    std::uint32_t pe = v.U32(0x3C).value_or(0);
    if (v.U32(pe) != 0x00004550u) return fail("no PE signature");
    std::size_t coff = pe + 4;
    std::uint32_t sections = v.U16(coff + 2).value_or(0);
    std::uint32_t optionalSize = v.U16(coff + 16).value_or(0);
    std::size_t optional = coff + 20;
    if (v.U16(optional) != 0x10Bu) return fail("not a 32-bit PE image");
    if (optionalSize < 96 + 3 * 8) return fail("optional header without a resource directory");
    std::uint32_t resourceRva = v.U32(optional + 96 + 2 * 8).value_or(0);
    if (resourceRva == 0) return fail("no resource directory");

    struct Section {
        std::uint32_t rva, size, raw, rawSize;
    };
    std::vector<Section> table;
    std::size_t at = optional + optionalSize;
    for (std::uint32_t i = 0; i < sections; ++i, at += 40) {
        auto vsize = v.U32(at + 8), rva = v.U32(at + 12), rawSize = v.U32(at + 16), raw = v.U32(at + 20);
        if (!vsize || !rva || !rawSize || !raw) return fail("section table cut short");
        table.push_back({*rva, *vsize, *raw, *rawSize});
    }
    auto fileOffset = [&](std::uint32_t rva) -> std::optional<std::size_t> {
        for (const Section& s : table)
            if (rva >= s.rva && rva - s.rva < s.rawSize) return static_cast<std::size_t>(s.raw) + (rva - s.rva);
        return std::nullopt;
    };
    auto base = fileOffset(resourceRva);
    if (!base) return fail("resource directory outside every section");

    // A directory: 16 bytes, then named entries, then id entries (8 bytes each).
    struct Entry {
        std::uint32_t id;
        std::uint32_t target;  // high bit: another directory
    };
    auto entries = [&](std::uint32_t offset) {
        std::vector<Entry> list;
        std::size_t dir = *base + offset;
        std::uint32_t count = v.U16(dir + 12).value_or(0) + v.U16(dir + 14).value_or(0);
        for (std::uint32_t i = 0; i < count; ++i) {
            auto id = v.U32(dir + 16 + 8 * i), target = v.U32(dir + 20 + 8 * i);
            if (!id || !target) break;
            list.push_back({*id, *target});
        }
        return list;
    };
    for (const Entry& type : entries(0)) {
        if ((type.id & 0x80000000u) || !(type.target & 0x80000000u)) continue;  // named types: not ours
        for (const Entry& name : entries(type.target & 0x7FFFFFFFu)) {
            if ((name.id & 0x80000000u) || !(name.target & 0x80000000u)) continue;
            std::vector<Entry> languages = entries(name.target & 0x7FFFFFFFu);
            if (languages.empty() || (languages[0].target & 0x80000000u)) continue;
            std::size_t leaf = *base + languages[0].target;
            auto dataRva = v.U32(leaf), size = v.U32(leaf + 4);
            if (!dataRva || !size) return fail("resource data entry cut short");
            auto data = fileOffset(*dataRva);
            if (!data || *data > file.size() || file.size() - *data < *size) return fail("resource data outside the file");
            out.byTypeAndId[{type.id, name.id}] = Bytes(file.begin() + *data, file.begin() + *data + *size);
        }
    }
    return out;
}

// The version resource: a tree of blocks, each wLength, wValueLength, wType,
// a UTF-16 key, padding to 4 bytes, the value, padding, then its children.
struct VersionInfo {
    std::uint32_t fileMs = 0, fileLs = 0, productMs = 0, productLs = 0;
    std::map<std::string, std::string> strings;  // StringFileInfo values, ASCII only
};

std::size_t Align4(std::size_t n) { return (n + 3) & ~static_cast<std::size_t>(3); }

std::string Utf16At(const View& v, std::size_t at, std::size_t end, std::size_t* after) {
    std::string text;
    while (at + 2 <= end) {
        std::uint32_t c = v.U16(at).value_or(0);
        at += 2;
        if (c == 0) break;
        text += c < 0x80 ? static_cast<char>(c) : '?';
    }
    *after = at;
    return text;
}

void ReadVersionBlock(const View& v, std::size_t at, std::size_t end, int depth, VersionInfo* out) {
    while (at + 6 <= end) {
        std::uint32_t length = v.U16(at).value_or(0);
        std::uint32_t valueLength = v.U16(at + 2).value_or(0);
        std::uint32_t type = v.U16(at + 4).value_or(0);
        if (length < 6 || at + length > end) return;
        std::size_t blockEnd = at + length;
        std::size_t p = 0;
        std::string key = Utf16At(v, at + 6, blockEnd, &p);
        std::size_t value = Align4(p);
        std::size_t valueBytes = type == 1 ? valueLength * 2 : valueLength;  // text values count characters
        if (depth == 0 && key == "VS_VERSION_INFO" && valueLength >= 52 && v.U32(value) == 0xFEEF04BDu) {
            out->fileMs = v.U32(value + 8).value_or(0);
            out->fileLs = v.U32(value + 12).value_or(0);
            out->productMs = v.U32(value + 16).value_or(0);
            out->productLs = v.U32(value + 20).value_or(0);
        }
        if (depth == 3 && type == 1) {
            std::size_t ignored = 0;
            out->strings[key] = Utf16At(v, value, std::min(blockEnd, value + valueBytes), &ignored);
        }
        if (depth < 3) ReadVersionBlock(v, Align4(value + valueBytes), blockEnd, depth + 1, out);
        at = Align4(blockEnd);
    }
}

class ExecutableResources : public ::testing::Test {
protected:
    void SetUp() override {
        const char* exe = std::getenv("VELKORA_EXE");
        if (!exe || !*exe)
            GTEST_SKIP() << "no velkora.exe named in VELKORA_EXE: tests/gui/run.sh runs this check on the program "
                            "it builds";
        std::ifstream in(exe, std::ios::binary);
        ASSERT_TRUE(in) << "cannot read " << exe;
        file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        resources_ = ReadResources(file_);
        ASSERT_EQ(resources_.error, "") << exe;
    }
    const Bytes* Find(std::uint32_t type, std::uint32_t id) const {
        auto it = resources_.byTypeAndId.find({type, id});
        return it == resources_.byTypeAndId.end() ? nullptr : &it->second;
    }
    Bytes file_;
    Resources resources_;
};

TEST_F(ExecutableResources, ManifestAsksForVisualStylesOnCurrentWindows) {
    const Bytes* manifest = Find(24, 1);  // RT_MANIFEST, CREATEPROCESS_MANIFEST_RESOURCE_ID
    ASSERT_NE(manifest, nullptr) << "no manifest resource 1 of type 24";
    std::string xml(manifest->begin(), manifest->end());
    EXPECT_NE(xml.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("publicKeyToken=\"6595b64144ccf1df\""), std::string::npos);
    const char* supported[] = {
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // Windows 8
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // Windows 8.1
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // Windows 10 and 11
    };
    for (const char* id : supported)
        EXPECT_NE(xml.find(std::string("<supportedOS Id=\"") + id + "\"/>"), std::string::npos) << id;
    EXPECT_NE(xml.find("<requestedExecutionLevel level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(xml.find(">true</gdiScaling>"), std::string::npos);
    EXPECT_NE(xml.find(">true</longPathAware>"), std::string::npos);
    // The placeholders of the manifest's source are all filled in.
    EXPECT_EQ(xml.find('@'), std::string::npos) << xml;
}

TEST_F(ExecutableResources, VersionResourceCarriesTheTitlesVersion) {
    const Bytes* version = Find(16, 1);  // RT_VERSION, VS_VERSION_INFO
    ASSERT_NE(version, nullptr) << "no version resource";
    VersionInfo info;
    ReadVersionBlock(View{*version}, 0, version->size(), 0, &info);

    // The title says "v1.13"; the resource must say the same numbers.
    std::string title = MainWindowTitle(0, "", 0);
    std::string dotted = std::to_string(kProgramVersionMajor) + "." + std::to_string(kProgramVersionMinor);
    ASSERT_EQ(title.rfind("Velkora v" + dotted + " ", 0), 0u) << title;
    std::uint32_t ms = static_cast<std::uint32_t>(kProgramVersionMajor) << 16 | kProgramVersionMinor;
    EXPECT_EQ(info.fileMs, ms);
    EXPECT_EQ(info.fileLs, 0u);
    EXPECT_EQ(info.productMs, ms);
    EXPECT_EQ(info.productLs, 0u);
    EXPECT_EQ(info.strings["FileVersion"], dotted);
    EXPECT_EQ(info.strings["ProductVersion"], dotted);
    EXPECT_EQ(info.strings["ProductName"], StringText(str::ProgramName));
    EXPECT_EQ(info.strings["FileDescription"], StringText(str::VersionDescription));
    EXPECT_EQ(info.strings["OriginalFilename"], "velkora.exe");
    // The copyright line has a non-ASCII sign; its words are what is compared.
    EXPECT_NE(info.strings["LegalCopyright"].find("2000 the Velkora authors"), std::string::npos)
        << info.strings["LegalCopyright"];
}

}  // namespace
}  // namespace vk
