// The driver aids editor: a grid of picture buttons, one per difficulty
// level and aid, moved to and from the five words in the executable. A
// pressed button means that the aid is not available at that level.
#include <windows.h>

#include <new>

#include "game/tool_editors.h"
#include "game/tool_tables.h"
#include "game/ui/tool_editors.h"
#include "resource_ids.h"
#include "shell/shell.h"
#include "velkora_strings.h"

namespace vk {

namespace {

struct AidsEditorState {
    HBITMAP bright[kAidCount] = {};
    HBITMAP dim[kAidCount] = {};
    AidsWords words;
};

AidsEditorState* StateOf(HWND dialog) {
    return reinterpret_cast<AidsEditorState*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// The button face greys of the pictures take the user's colours.
HBITMAP LoadPicture(int id) {
    return static_cast<HBITMAP>(
        LoadImageA(ProgramInstance(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS));
}

void FreePictures(AidsEditorState& s) {
    for (int c = 0; c < kAidCount; ++c) {
        if (s.bright[c]) DeleteObject(s.bright[c]);
        if (s.dim[c]) DeleteObject(s.dim[c]);
        s.bright[c] = s.dim[c] = nullptr;
    }
}

bool LoadPictures(AidsEditorState& s) {
    for (int c = 0; c < kAidCount; ++c) {
        s.bright[c] = LoadPicture(AidsButtonPicture(c, false));
        s.dim[c] = LoadPicture(AidsButtonPicture(c, true));
        if (!s.bright[c] || !s.dim[c]) return false;
    }
    return true;
}

void ShowPicture(HWND dialog, const AidsEditorState& s, int level, int aid, bool pressed) {
    SendDlgItemMessageA(dialog, AidsButtonId(level, aid), BM_SETIMAGE, IMAGE_BITMAP,
                        reinterpret_cast<LPARAM>(pressed ? s.dim[aid] : s.bright[aid]));
}

void ShowWords(HWND dialog, const AidsEditorState& s) {
    AidsGrid grid = AidsGridFromWords(s.words);
    for (int l = 0; l < kAidsLevelCount; ++l)
        for (int c = 0; c < kAidCount; ++c) {
            CheckDlgButton(dialog, AidsButtonId(l, c), grid.pressed[l][c] ? BST_CHECKED : BST_UNCHECKED);
            ShowPicture(dialog, s, l, c, grid.pressed[l][c]);
        }
}

AidsWords TakeGrid(HWND dialog) {
    AidsGrid grid;
    for (int l = 0; l < kAidsLevelCount; ++l)
        for (int c = 0; c < kAidCount; ++c)
            grid.pressed[l][c] = IsDlgButtonChecked(dialog, AidsButtonId(l, c)) == BST_CHECKED;
    return AidsWordsFromGrid(grid);
}

void Open(HWND dialog) {
    CentreWindow(MainWindow(), dialog, false);
    auto* s = new (std::nothrow) AidsEditorState;
    if (!s || !LoadPictures(*s)) {
        if (s) FreePictures(*s);
        delete s;
        EndDialog(dialog, 0);
        return;
    }
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(s));
    for (int c = 0; c < kAidCount; ++c)
        SendDlgItemMessageA(dialog, IDC_AIDS_FIRST_ICON + c, STM_SETIMAGE, IMAGE_BITMAP,
                            reinterpret_cast<LPARAM>(s->bright[c]));
    s->words = DefaultAidsWords();
    ShowWords(dialog, *s);
    EnableWithGame(dialog, {IDC_AIDS_IMPORT, IDC_AIDS_EXPORT});
}

void Command(HWND dialog, AidsEditorState& s, int id, int code) {
    int level = 0, aid = 0;
    if (AidsButtonCell(id, level, aid)) {
        if (code == BN_CLICKED)
            ShowPicture(dialog, s, level, aid, IsDlgButtonChecked(dialog, id) == BST_CHECKED);
        return;
    }
    switch (id) {
    case IDC_AIDS_IMPORT:
        if (MessageId error = ReadDriverAids(s.words, CurrentGame()); !error.ok())
            ErrorBox(dialog, error);
        else
            ShowWords(dialog, s);
        break;
    case IDC_AIDS_EXPORT:
        s.words = TakeGrid(dialog);
        ReportResult(dialog, WriteDriverAids(s.words, CurrentGame()), str::FilePatchedSuccessfully);
        break;
    case IDC_AIDS_DEFAULTS:
        s.words = DefaultAidsWords();
        ShowWords(dialog, s);
        break;
    case IDCANCEL:
        EndDialog(dialog, 1);
        break;
    default:
        break;
    }
}

INT_PTR AidsEditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    AidsEditorState* s = StateOf(dialog);
    switch (message) {
    case WM_INITDIALOG:
        Open(dialog);
        return TRUE;
    case WM_COMMAND:
        if (s) Command(dialog, *s, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_DESTROY:
        if (s) {
            // The buttons and the legend let go of the pictures before they are freed.
            for (int id = kAidsFirstButton; id < kAidsFirstButton + kAidsLevelCount * kAidCount; ++id)
                SendDlgItemMessageA(dialog, id, BM_SETIMAGE, IMAGE_BITMAP, 0);
            for (int c = 0; c < kAidCount; ++c)
                SendDlgItemMessageA(dialog, IDC_AIDS_FIRST_ICON + c, STM_SETIMAGE, IMAGE_BITMAP, 0);
            FreePictures(*s);
            delete s;
            SetWindowLongPtrA(dialog, DWLP_USER, 0);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool ShowAidsEditor(HWND owner) {
    return DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_AIDS_EDITOR), owner, Guarded<AidsEditorProc>,
                           0) != -1;
}

}  // namespace vk
