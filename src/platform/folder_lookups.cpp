// The folder cache of NativePath.
#include "platform/folder_lookups.h"

#include <map>

namespace vk {

namespace {

// Counts the live FolderLookups; entries are read or added only while it is above zero.
int g_scopes = 0;
std::map<std::string, std::string> g_folders;  // program form -> native form

}  // namespace

FolderLookups::FolderLookups() { ++g_scopes; }

FolderLookups::~FolderLookups() {
    // With two nested scopes the inner one leaves the count at 1, so the map stays until the outer
    // one ends.
    if (--g_scopes == 0) g_folders.clear();
}

std::size_t KnownFolderOf(const std::string& path, std::string& native) {
    if (g_scopes == 0 || g_folders.empty()) return 0;
    // Cutting from the right finds the longest folder first: `a\b\c.txt` tries `a\b`, then `a`.
    std::size_t cut = path.find_last_of("\\/");
    while (cut != std::string::npos && cut > 0) {
        auto known = g_folders.find(path.substr(0, cut));
        if (known != g_folders.end()) {
            native = known->second;
            return cut;
        }
        cut = path.find_last_of("\\/", cut - 1);
    }
    return 0;
}

bool FolderLookupsActive() { return g_scopes > 0; }

void NoteFolder(const std::string& path, const std::string& native) {
    if (g_scopes > 0) g_folders[path] = native;
}

}  // namespace vk
