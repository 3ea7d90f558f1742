// Text files of the information editor and the storing of its text.
#include "carset/info_text.h"

#include <cstdio>
#include <cstring>

#include "carset/history.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/whole_file.h"
#include "velkora_strings.h"

namespace vk {

// Moves the information text between plain text files and the car set's fixed text field. Loading
// and saving report a failure through the returned message and show nothing themselves; storing
// replaces the text in the document and marks it changed.
MessageId LoadInfoTextFile(const std::string& path, char (&buffer)[kInfoTextCapacity]) {
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) return MessageId(str::CouldntLoadFile);
    // The buffer is one byte longer than the largest read, so clearing it first leaves a closing
    // zero even after a full read.
    std::memset(buffer, 0, sizeof buffer);
    std::fread(buffer, 1, kInfoTextMax, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        std::memset(buffer, 0, sizeof buffer);
        return MessageId(str::CouldntLoadFile);
    }
    return kNoMessage;
}

MessageId SaveInfoTextFile(const std::string& path, const std::string& text) {
    char buffer[kInfoTextCapacity] = {};
    CopyField(buffer, text.c_str());
    // The closing zero is written too: "abc" gives 4 bytes.
    const std::size_t count = std::strlen(buffer) + 1;
    if (FileExists(path)) ClearReadOnly(path);
    WholeFileWriter writer;
    if (!writer.Begin(path)) return MessageId(str::CouldntSaveFile);
    // A short write returns before Commit is reached.
    if (WriteInPieces(writer.file(), buffer, count) != count || !writer.Commit())
        return MessageId(str::CouldntSaveFile);
    return kNoMessage;
}

void StoreInfoText(CarSet& carSet, const std::string& text) {
    std::memset(carSet.info.infoText, 0, sizeof carSet.info.infoText);
    CopyField(carSet.info.infoText, text.c_str());
    carSet.info.infoPresent = carSet.info.infoText[0] != 0 ? 1 : 0;
    MarkChanged(carSet, PlainStepName(str::StepInformationText, EditPage::None));
}

}  // namespace vk
