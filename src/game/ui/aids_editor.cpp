// The driver aids editor: a grid of picture buttons, one per difficulty
// level and aid, moved to and from the five words in the executable. A
// pressed button means that the aid is not available at that level.
#include <windows.h>

#include "game/tool_editors.h"
#include "game/tool_tables.h"
#include "game/ui/tool_editor.h"
#include "game/ui/tool_editors.h"
#include "resource_ids.h"

namespace vk {

namespace {

// Runs a modal dialog that shows the five aids words as a grid of 40 picture buttons, eight for
// each level. ShowValues unpacks `values_` into button states and pictures, and TakeControls packs
// the states back into words. Between the two the buttons alone hold the user's edits, since a
// click changes nothing but the picture. The bitmaps belong to the editor and each is shared by
// the buttons of one aid, so the controls must drop them before they are freed.
const ToolFunctions<AidsWords> kAidsFunctions = {
    ReadDriverAids,
    WriteDriverAids,
    [](const GameInstall&) { return DefaultAidsWords(); },
};

// The button face greys of the pictures take the user's colours.
HBITMAP LoadPicture(int id) {
    // A size of 0 by 0 without LR_DEFAULTSIZE keeps the bitmap's own size. The caller owns the
    // handle and must delete it.
    return static_cast<HBITMAP>(
        LoadImageA(ProgramInstance(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
}

class AidsEditor : public ToolEditor<AidsWords> {
public:
    explicit AidsEditor(const GameInstall& game)
        : ToolEditor(game, kAidsFunctions, {IDC_AIDS_IMPORT, IDC_AIDS_EXPORT, IDC_AIDS_DEFAULTS}) {}
    ~AidsEditor() override { FreePictures(); }

protected:
    bool Setup() override {
        // The pictures come first, because ShowPicture and the legend take their handles from the
        // arrays filled here.
        if (!LoadPictures()) return false;
        for (int c = 0; c < kAidCount; ++c)
            SendDlgItemMessageA(Window(), IDC_AIDS_FIRST_ICON + c, STM_SETIMAGE, IMAGE_BITMAP,
                                reinterpret_cast<LPARAM>(bright_[c]));
        SetFocus(GetNextDlgTabItem(Window(), nullptr, FALSE));
        return true;
    }
    void ShowValues() override {
        AidsGrid grid = AidsGridFromWords(values_);
        for (int l = 0; l < kAidsLevelCount; ++l)
            for (int c = 0; c < kAidCount; ++c) {
                CheckButton(Window(), AidsButtonId(l, c), grid.pressed[l][c]);
                // CheckButton sets only the state, so the picture has to be changed separately.
                ShowPicture(l, c, grid.pressed[l][c]);
            }
    }
    void TakeControls() override {
        AidsGrid grid;
        for (int l = 0; l < kAidsLevelCount; ++l)
            for (int c = 0; c < kAidCount; ++c)
                grid.pressed[l][c] = IsDlgButtonChecked(Window(), AidsButtonId(l, c)) == BST_CHECKED;
        values_ = AidsWordsFromGrid(grid);
    }
    void EditorCommand(int id, int code) override {
        int level = 0, aid = 0;
        // The cell lookup also filters out ids that are not grid buttons, and fills in the level
        // and aid used below.
        if (AidsButtonCell(id, level, aid) && code == BN_CLICKED)
            ShowPicture(level, aid, IsDlgButtonChecked(Window(), id) == BST_CHECKED);
    }
    void OnDestroy() override {
        // The buttons and the legend let go of the pictures before they are freed.
        for (int id = kAidsFirstButton; id < kAidsFirstButton + kAidsLevelCount * kAidCount; ++id)
            SendDlgItemMessageA(Window(), id, BM_SETIMAGE, IMAGE_BITMAP, 0);
        for (int c = 0; c < kAidCount; ++c)
            SendDlgItemMessageA(Window(), IDC_AIDS_FIRST_ICON + c, STM_SETIMAGE, IMAGE_BITMAP, 0);
        FreePictures();
    }

private:
    void FreePictures() {
        for (int c = 0; c < kAidCount; ++c) {
            if (bright_[c]) DeleteObject(bright_[c]);
            if (dim_[c]) DeleteObject(dim_[c]);
            // Nulling the handles lets this run twice, from OnDestroy and again from the
            // destructor, without deleting a bitmap a second time.
            bright_[c] = dim_[c] = nullptr;
        }
    }
    bool LoadPictures() {
        for (int c = 0; c < kAidCount; ++c) {
            bright_[c] = LoadPicture(AidsButtonPicture(c, false));
            dim_[c] = LoadPicture(AidsButtonPicture(c, true));
            // Pictures loaded before a failure stay in the arrays, where FreePictures finds them
            // later.
            if (!bright_[c] || !dim_[c]) return false;
        }
        return true;
    }
    void ShowPicture(int level, int aid, bool pressed) {
        SendDlgItemMessageA(Window(), AidsButtonId(level, aid), BM_SETIMAGE, IMAGE_BITMAP,
                            reinterpret_cast<LPARAM>(pressed ? dim_[aid] : bright_[aid]));
    }

    HBITMAP bright_[kAidCount] = {};
    HBITMAP dim_[kAidCount] = {};
};

}  // namespace

void ShowAidsEditor(HWND owner, const GameInstall& game) {
    AidsEditor editor(game);
    editor.RunModal(owner, IDD_AIDS_EDITOR);
}

}  // namespace vk
