// A cache of the folders NativePath has looked up. Outside Windows a path's
// components are found blind to letter case, each with a look at the disk;
// while a FolderLookups lives, each folder is looked up once and the answer
// kept: for a run over many files in a few folders that it neither renames
// nor removes (an export). Nesting is allowed; the last one to go forgets.
#pragma once

#include <string>

namespace vk {

class FolderLookups {
public:
    FolderLookups();
    ~FolderLookups();
    FolderLookups(const FolderLookups&) = delete;
    FolderLookups& operator=(const FolderLookups&) = delete;
};

// For NativePath: the native form of the longest folder of `path` (program
// form) already looked up, and the length of the part of `path` it stands
// for; 0 when none is known or no FolderLookups lives.
std::size_t KnownFolderOf(const std::string& path, std::string& native);
bool FolderLookupsActive();
// Keeps `native` as the form of the folder `path` (program form) while a
// FolderLookups lives.
void NoteFolder(const std::string& path, const std::string& native);

}  // namespace vk
