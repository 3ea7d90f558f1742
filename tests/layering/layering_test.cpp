// The include order of src/: the shell above the window folders
// (src/<subsystem>/ui), the window folders above the Windows kit
// (src/win32), the kit above the portable core. Every #include "..." line of
// src/ that names a file of src/ is read, and a folder that includes one
// above it (or a window folder that includes another's) fails the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace vk {
namespace {

namespace fs = std::filesystem;

// The layers, from the top. A folder may include its own files and those of
// the layers below it; the portable core's folders may include each other.
enum class Layer { Shell = 4, Window = 3, Kit = 2, Core = 1 };

struct LayerRule {
    const char* what;
    Layer layer;
    bool (*holds)(const std::string& folder);
};

bool EndsWithUi(const std::string& folder) {
    return folder.size() > 3 && folder.compare(folder.size() - 3, 3, "/ui") == 0;
}

const LayerRule kLayers[] = {
    {"src/shell", Layer::Shell, [](const std::string& f) { return f == "shell"; }},
    {"src/<subsystem>/ui", Layer::Window, EndsWithUi},
    {"src/win32", Layer::Kit, [](const std::string& f) { return f == "win32"; }},
    {"src/<subsystem>", Layer::Core, [](const std::string&) { return true; }},
};

const LayerRule& RuleOf(const std::string& folder) {
    for (const LayerRule& rule : kLayers)
        if (rule.holds(folder)) return rule;
    return kLayers[3];
}

Layer LayerOf(const std::string& folder) { return RuleOf(folder).layer; }

// The portable core's own order, from the bottom: a core folder includes
// only folders of a lower rank. Folders of one rank know nothing of each
// other. A core folder missing here is reported by the walk below.
struct CoreRank {
    const char* folder;
    int rank;
};
const CoreRank kCoreOrder[] = {
    {"platform", 0},   {"imaging", 1},  {"carset", 2}, {"game", 3},     {"pages", 4},
    {"teamdata", 4},   {"shellrules", 4}, {"demo", 4}, {"transfer", 5}, {"review", 5},
};

int CoreRankOf(const std::string& folder) {
    for (const CoreRank& r : kCoreOrder)
        if (folder == r.folder) return r.rank;
    return -1;
}

bool MayInclude(const std::string& from, const std::string& to) {
    if (from == to) return true;
    const Layer a = LayerOf(from), b = LayerOf(to);
    if (a == Layer::Core && b == Layer::Core) {
        const int ra = CoreRankOf(from), rb = CoreRankOf(to);
        return ra >= 0 && rb >= 0 && rb < ra;
    }
    return static_cast<int>(b) < static_cast<int>(a);
}

std::string SourceFolder() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind("tests/layering/")) + "src/";
}

// "pages/ui/cars_page.cpp" -> "pages/ui", "pages/livery.h" -> "pages".
std::string FolderOf(const std::string& pathInSrc) {
    std::size_t first = pathInSrc.find('/');
    if (first == std::string::npos) return "";
    std::size_t second = pathInSrc.find('/', first + 1);
    if (second != std::string::npos && pathInSrc.compare(first + 1, second - first - 1, "ui") == 0)
        return pathInSrc.substr(0, second);
    return pathInSrc.substr(0, first);
}

struct Include {
    std::string file;    // the including file, in src/
    int line;
    std::string target;  // the included file, in src/
};

// Every quoted include of src/ that names a file of src/ (the generated
// headers and the system's are no folder's).
std::vector<Include> IncludesOfSource() {
    const std::string src = SourceFolder();
    std::vector<Include> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h") continue;
        const std::string file = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string text; std::getline(in, text);) {
            ++number;
            std::size_t at = text.find_first_not_of(" \t");
            if (at == std::string::npos || text.compare(at, 8, "#include") != 0) continue;
            std::size_t open = text.find('"', at);
            std::size_t close = open == std::string::npos ? open : text.find('"', open + 1);
            if (close == std::string::npos) continue;
            std::string target = text.substr(open + 1, close - open - 1);
            if (FolderOf(target).empty() || !fs::exists(src + target)) continue;
            found.push_back({file, number, target});
        }
    }
    return found;
}

TEST(Layering, TheRuleTableSaysWhoMayIncludeWhom) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    } const cases[] = {
        {"shell", "pages/ui", true},      {"shell", "win32", true},       {"shell", "carset", true},
        {"pages/ui", "shell", false},     {"pages/ui", "win32", true},    {"pages/ui", "pages", true},
        {"pages/ui", "game/ui", false},   {"pages/ui", "pages/ui", true}, {"win32", "pages/ui", false},
        {"win32", "shell", false},        {"win32", "game", true},        {"game", "win32", false},
        {"game", "game/ui", false},       {"carset", "shell", false},     {"carset", "imaging", true},
        {"imaging", "carset", false},     {"imaging", "game", false},     {"carset", "pages", false},
        {"pages", "teamdata", false},     {"review", "pages", true},      {"shellrules", "platform", true},
        {"platform", "imaging", false},   {"unknown", "platform", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MayInclude(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

TEST(Layering, FoldersAreNamedByTheirPlaceInSource) {
    EXPECT_EQ(FolderOf("pages/ui/cars_page.cpp"), "pages/ui");
    EXPECT_EQ(FolderOf("pages/livery.h"), "pages");
    EXPECT_EQ(FolderOf("win32/page.h"), "win32");
    EXPECT_EQ(FolderOf("velkora_strings.h"), "");
}

TEST(Layering, NoFolderOfSourceIncludesOneAboveIt) {
    const std::vector<Include> includes = IncludesOfSource();
    ASSERT_FALSE(includes.empty()) << "no includes read under " << SourceFolder();
    std::set<std::string> folders;
    for (const Include& include : includes) {
        const std::string from = FolderOf(include.file), to = FolderOf(include.target);
        folders.insert(from);
        EXPECT_TRUE(MayInclude(from, to)) << "src/" << include.file << ":" << include.line << " includes \""
                                          << include.target << "\": " << RuleOf(from).what << " (" << from
                                          << ") may not include " << RuleOf(to).what << " (" << to << ")";
    }
    // Every core folder has its rank, and the walk saw every layer, so that
    // a rule that names no folder is noticed.
    for (const std::string& folder : folders) {
        if (LayerOf(folder) != Layer::Core) continue;
        EXPECT_GE(CoreRankOf(folder), 0) << "src/" << folder << " has no rank";
    }
    for (const char* folder : {"shell", "pages/ui", "win32", "carset"})
        EXPECT_EQ(folders.count(folder), 1u) << folder << " not found under " << SourceFolder();
}

}  // namespace
}  // namespace vk
