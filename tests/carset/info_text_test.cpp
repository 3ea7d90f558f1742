// The information text: loading and saving text files and storing the
// editor's text, as the information editor does.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "carset/carset_file.h"
#include "carset/info_text.h"
#include "platform/filehelpers.h"
#include "support/test_files.h"

namespace vk {
namespace {

using test::ReadAll;
using test::ScratchFolder;
using test::WriteAll;

// The file repeats a to z, so neighbouring bytes differ and the check of the last kept byte would
// notice a shift by one: 19999 % 26 is 5, hence 'f', while byte 20000 would be 'g'.
TEST(InfoText, LoadTakesTheFirst20000Bytes) {
    ScratchFolder folder;
    std::vector<std::uint8_t> bytes(30000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>('a' + i % 26);
    WriteAll(folder.File("long.txt"), bytes);
    char buffer[kInfoTextCapacity];
    // A buffer full of 'z' holds no zero of its own, so a length of 20000 proves that the load
    // itself wrote the terminator behind the text.
    std::memset(buffer, 'z', sizeof buffer);
    ASSERT_EQ(LoadInfoTextFile(folder.File("long.txt"), buffer), kNoMessage);
    EXPECT_EQ(std::strlen(buffer), 20000u);
    EXPECT_EQ(buffer[19999], bytes[19999]);
    EXPECT_EQ(LoadInfoTextFile(folder.File("missing.txt"), buffer), MessageId(1067));
}

TEST(InfoText, LoadEndsAtTheFirstZeroByte) {
    ScratchFolder folder;
    WriteAll(folder.File("z.txt"), {'a', 'b', 0, 'c'});
    char buffer[kInfoTextCapacity];
    ASSERT_EQ(LoadInfoTextFile(folder.File("z.txt"), buffer), kNoMessage);
    EXPECT_STREQ(buffer, "ab");
}

TEST(InfoText, SaveAsEndsWithOneZeroByteAndLoadsBack) {
    ScratchFolder folder;
    const std::string path = folder.File("about.txt");
    WriteAll(path, std::vector<std::uint8_t>(100, 'x'));  // replaced, not overwritten in part
    ASSERT_EQ(SaveInfoTextFile(path, "Line one\r\nLine two"), kNoMessage);
    const std::vector<std::uint8_t> bytes = ReadAll(path);
    const std::string expected = "Line one\r\nLine two";
    // The text has 8 + 2 + 8 = 18 characters, so the file must be 19 bytes long. Any of the 100
    // old bytes left behind would make it longer.
    ASSERT_EQ(bytes.size(), expected.size() + 1);
    EXPECT_EQ(bytes.back(), 0);
    char buffer[kInfoTextCapacity];
    ASSERT_EQ(LoadInfoTextFile(path, buffer), kNoMessage);
    EXPECT_EQ(std::string(buffer), expected);
    EXPECT_EQ(SaveInfoTextFile(folder.File("no/such/folder.txt"), "x"), MessageId(1068));
}

TEST(InfoText, EmptyTextOnOkLeavesNoTextSection) {
    ScratchFolder folder;
    SetTempFolder(folder.path());
    auto cs = AllocateCarSet();
    ResetCarSet(*cs);
    // A text is stored first so that the flag is 1 before the empty text clears it. After a plain
    // reset, a 0 would not show that the empty text had any effect.
    StoreInfoText(*cs, "About this set");
    EXPECT_EQ(cs->info.infoPresent, 1);
    EXPECT_EQ(cs->changed, 1);
    StoreInfoText(*cs, "");
    EXPECT_EQ(cs->info.infoPresent, 0);
    const std::string path = folder.File("EMPTY.RV3");
    ASSERT_EQ(SaveCarSet(*cs, path), kNoMessage);
    const std::vector<std::uint8_t> bytes = ReadAll(path);
    // Byte 45 of the saved file is 0 when there is no text, and the set opened from that file must
    // agree.
    EXPECT_EQ(bytes[45], 0);
    auto back = AllocateCarSet();
    ResetCarSet(*back);
    ASSERT_EQ(OpenCarSet(*back, path), kNoMessage);
    EXPECT_EQ(back->info.infoPresent, 0);

    StoreInfoText(*cs, std::string(25000, 'q'));  // cut to the store
    EXPECT_EQ(std::strlen(cs->info.infoText), 20000u);
}

}  // namespace
}  // namespace vk
