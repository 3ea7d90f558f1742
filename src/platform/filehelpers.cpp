// File helpers shared by every subsystem.
#include "platform/filehelpers.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <random>

#include "platform/files.h"
#include "velkora_strings.h"

namespace vk {

// Works out file names, kinds and template paths, and runs the life of the temporary folder on top
// of the calls in platform/files.h. CreateTempFolder makes a folder with a hold file in it and
// returns its path; the caller has to hand that to SetTempFolder before TempFileName can use it.
// SweepLeftTempFolders later tells folders in use from left ones by whether the hold file is still
// held. The piecewise helpers return the bytes of whole pieces that went through, and ReplaceFile
// falls back from a move to a copy.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

namespace {

std::string g_tempFolder;
// One hold for the whole process: taking another lets the earlier one go.
FileHold g_tempFolderHold;

// The hold file inside each temporary folder.
constexpr char kHoldFileName[] = "~vkhold.lck";

std::string InFolder(const std::string& folder, const std::string& name) {
    // An empty folder counts as ending in a separator, so the result is the bare name and not a
    // path from the root.
    char last = folder.empty() ? kPathSeparator : folder.back();
    return last == '\\' || last == '/' ? folder + name : folder + kPathSeparator + name;
}

}  // namespace

bool SplitFileName(const std::string& path, std::string& out, std::size_t capacity, bool withExtension) {
    // A colon ends the folder part too, so "C:one.rv2" gives "one.rv2".
    std::size_t cut = path.find_last_of("\\/:");
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    if (!withExtension) {
        std::size_t dot = name.find_last_of('.');
        if (dot != std::string::npos) name.erase(dot);
    }
    // Tested after the extension is cut, so ".rv2" asked for without its extension is empty and
    // fails. A capacity of 9 takes at most 8 characters.
    if (name.empty() || name.size() + 1 > capacity) return false;
    out = name;
    return true;
}

int FileKind(const std::string& path) {
    std::string name;
    if (!SplitFileName(path, name, 260, true)) return kFileKindUnknown;
    // The last dot decides: "a.bmp.txt" is a text file.
    std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos) return kFileKindUnknown;
    std::string ext = name.substr(dot + 1);
    static const struct { int id; int kind; } kKinds[] = {
        {str::ExtTxt, kFileKindText}, {str::ExtPer, kFileKindPer},   {str::ExtRv2, kFileKindRv2},
        {str::ExtBmp, kFileKindBitmap}, {str::ExtJam, kFileKindJam}};
    for (const auto& k : kKinds)
        if (SameIgnoringCase(ext, StringText(k.id))) return k.kind;
    return kFileKindUnknown;
}

std::string ProgramFilePath(int stringId) { return ProgramFolder() + StringText(stringId); }

void SetTempFolder(const std::string& path) { g_tempFolder = path; }
const std::string& TempFolder() { return g_tempFolder; }

std::string TempFolderName(const std::string& programFolder, int hours, int minutes, int seconds,
                           int hundredths) {
    // 13:05:42.07 packs to 0x2a070d05: seconds 2a, hundredths 07, hours 0d, minutes 05. It prints
    // as "02a070d05", and the last eight digits are kept, so the name has its full length even
    // when the seconds are 0.
    unsigned tag = (static_cast<unsigned>(minutes) & 0xFF) | (static_cast<unsigned>(hours) & 0xFF) << 8 |
                   (static_cast<unsigned>(hundredths) & 0xFF) << 16 |
                   (static_cast<unsigned>(seconds) & 0xFF) << 24;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%.9x", tag);
    std::string text = digits;
    return programFolder + text.substr(text.size() - 8);
}

// Capitals are refused because both places that make these names print with "%x", which gives
// lower case.
bool IsTempFolderName(const std::string& name) {
    if (name.size() != 8) return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string CreateTempFolder(const std::string& firstChoice) {
    if (firstChoice.size() < 8) return {};
    // The last eight characters are the digits to be replaced; what stands before them is the
    // parent folder.
    std::string base = firstChoice.substr(0, firstChoice.size() - 8);
    std::random_device device;
    std::seed_seq seed{device(), ProcessId(),
                       static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())};
    std::mt19937 random(seed);
    std::string candidate = firstChoice;
    for (int attempt = 0; attempt < 64; ++attempt) {
        if (attempt > 0) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(random()));
            candidate = base + digits;
        }
        if (!CreateNewFolder(candidate)) {
            // A missing parent would fail on each try, so only a name that may be taken leads to
            // another attempt.
            if (!FolderExists(base)) return {};
            continue;
        }
        if (g_tempFolderHold.Take(InFolder(candidate, kHoldFileName))) return candidate;
        // A folder without its hold could be swept by another run, so it is not handed out.
        RemoveFolder(candidate);
        return {};
    }
    return {};
}

void ReleaseTempFolder() { g_tempFolderHold.Release(); }

namespace {

// The owner of a hold file still being made ("~vkhold.lck.<pid>"), 0 when
// `name` is none.
unsigned MakerOfHold(const std::string& name) {
    // Must match the name that FileHold::Take gives its unfinished file: the hold's name, a dot
    // and the process id in decimal.
    const std::string prefix = std::string(kHoldFileName) + ".";
    if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size()) return 0;
    unsigned long id = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        id = id * 10 + static_cast<unsigned long>(name[i] - '0');
    }
    return static_cast<unsigned>(id);
}

// A run killed before its folder was held leaves it with only its
// unfinished hold file, which still marks the folder as this program's. A
// folder without either mark is never taken for ours, however it is named
// and however old it is: the one a run killed between making its folder and
// starting the hold file stays (empty) rather than risk a folder of
// someone else's.
bool LeftWithoutHold(const std::vector<std::string>& names) {
    if (names.size() != 1) return false;
    unsigned maker = MakerOfHold(names[0]);
    return maker != 0 && maker != ProcessId() && !ProcessRuns(maker);
}

}  // namespace

void SweepLeftTempFolders(const std::string& base) {
    for (const std::string& name : ListFolders(base)) {
        if (!IsTempFolderName(name)) continue;
        std::string folder = InFolder(base, name);
        std::string hold = InFolder(folder, kHoldFileName);
        std::vector<std::string> names = ListFiles(folder);
        if (FileExists(hold)) {
            if (FileIsHeld(hold)) continue;
        } else if (!LeftWithoutHold(names)) {
            // Not known to be ours, or its maker is still making it.
            continue;
        }
        // The hold goes last: a sweep killed halfway leaves a folder that
        // is still known as a leftover.
        for (const std::string& file : names)
            if (file != kHoldFileName) DeleteFile(InFolder(folder, file));
        DeleteFile(hold);
        RemoveFolder(folder);
    }
}

unsigned TempFileName(std::string& out) {
    std::string prefix = std::string(StringText(str::ProgramName)).substr(0, 3);
    return MakeTempFile(g_tempFolder, prefix, out);
}

std::size_t WriteInPieces(std::FILE* file, const void* data, std::size_t count) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    std::size_t done = 0;
    while (done < count) {
        std::size_t piece = count - done < 512 ? count - done : 512;
        // A piece written in part is not counted, so the result may be less than what reached the
        // file; success is a result equal to `count`.
        if (std::fwrite(bytes + done, 1, piece, file) != piece) break;
        done += piece;
    }
    return done;
}

std::size_t CopyInPieces(std::FILE* destination, std::FILE* source, std::size_t count) {
    unsigned char buffer[512];
    std::size_t done = 0;
    while (done < count) {
        std::size_t piece = count - done < 512 ? count - done : 512;
        // A source that ends early fails its last piece: with 700 bytes there and 1000 asked for,
        // 512 are copied and returned.
        if (std::fread(buffer, 1, piece, source) != piece) break;
        if (std::fwrite(buffer, 1, piece, destination) != piece) break;
        done += piece;
    }
    return done;
}

bool ReplaceFile(const std::string& existing, const std::string& newPath) {
    if (MoveFileOver(existing, newPath)) return true;
    if (!CopyFileOver(existing, newPath)) return false;
    ClearSystemError();  // the move's failure was worked around
    // Windows refuses to delete a read-only file. Should the old file stay all the same, the
    // result is still true, as newPath is complete.
    ClearReadOnly(existing);
    DeleteFile(existing);
    return true;
}

void DeleteFolderFiles(const std::string& folder) {
    for (const std::string& name : ListFiles(folder)) DeleteFile(folder + kPathSeparator + name);
}

std::string GamePath(int templateId, const std::string& folder, const std::string& name) {
    // Filled by hand rather than by a format call: the folder is the user's
    // text and only "%s" occurs in these templates.
    const char* t = StringText(templateId);
    std::string out;
    int filled = 0;
    for (std::size_t i = 0; t[i]; ++i) {
        if (t[i] == '%' && t[i + 1] == 's') {
            // The first "%s" takes the folder and later ones the name, so "%s/x/%s" with "a" and
            // "b" gives "a/x/b".
            out += filled++ == 0 ? folder : name;
            ++i;
        } else {
            out += t[i];
        }
    }
    return out;
}

std::string GamePath(int templateId, const std::string& folder) { return GamePath(templateId, folder, ""); }

}  // namespace vk
