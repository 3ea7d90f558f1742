// The car damage editor: moves the 26 values between the edit boxes and the
// damage table of the executable, and shows the top view of the car with the
// part being edited lit up. The decisions are in game/tool_editors.h.
#include <windows.h>

#include <cstring>
#include <new>
#include <string>

#include "game/tool_editors.h"
#include "game/tool_tables.h"
#include "game/ui/tool_editors.h"
#include "imaging/image.h"
#include "imaging/ui/screen.h"
#include "resource_ids.h"
#include "shell/shell.h"
#include "velkora_strings.h"

namespace vk {

namespace {

// Everything the dialog holds while it is open.
struct DamageEditorState {
    DamageSettings values;
    std::uint8_t pristine[kDamagePicturePixels];
    std::uint8_t working[kImageHeaderSize + kPaletteSize + kDamagePicturePixels];  // an IndexedImage
    HBITMAP bitmap = nullptr;
    DamageArea area = DamageArea::Chassis;
    bool filling = false;  // the dialog is writing its own boxes
};

DamageEditorState* StateOf(HWND dialog) {
    return reinterpret_cast<DamageEditorState*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

bool LoadPicture(std::uint8_t* pixels) {
    HRSRC found = FindResourceA(ProgramInstance(), MAKEINTRESOURCEA(IDR_DAMAGE_PICTURE), MAKEINTRESOURCEA(10));
    if (!found || SizeofResource(ProgramInstance(), found) != kDamagePicturePixels) return false;
    HGLOBAL loaded = LoadResource(ProgramInstance(), found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return false;
    std::memcpy(pixels, bytes, kDamagePicturePixels);
    return true;
}

void Colour(HWND dialog, DamageEditorState& s, DamageSelection selection) {
    RecolourDamagePicture(s.pristine, s.working + PixelOffset(kDepth8), kDamagePicturePixels, selection);
    MakeScreenBitmap(s.working, &s.bitmap);
    InvalidateRect(GetDlgItem(dialog, IDC_DAMAGE_PICTURE), nullptr, FALSE);
}

void PaintPicture(const DRAWITEMSTRUCT& item, const DamageEditorState* s) {
    const RECT& r = item.rcItem;
    if (s && s->bitmap)
        DrawImageStretched(item.hDC, r.left, r.top, r.right, r.bottom, s->bitmap, 0, 0, kDamagePictureWidth,
                           kDamagePictureHeight);
    else
        FillRect(item.hDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void ShowArea(HWND dialog, DamageEditorState& s, DamageArea area) {
    s.area = area;
    for (int i = 0; i < kDamageCoefficientCount; ++i) {
        int show = DamageBoxInArea(i, area) ? SW_SHOW : SW_HIDE;
        ShowWindow(GetDlgItem(dialog, DamageBoxId(i)), show);
        ShowWindow(GetDlgItem(dialog, IDC_DAMAGE_FIRST_LABEL + i), show);
    }
    Colour(dialog, s, DamageAreaSelection(area));
}

void ShowValue(HWND dialog, DamageEditorState& s, int index) {
    s.filling = true;
    SetDlgItemInt(dialog, DamageBoxId(index), s.values.values[index], FALSE);
    s.filling = false;
}

void ShowValues(HWND dialog, DamageEditorState& s) {
    for (int i = 0; i < kDamageValueCount; ++i) ShowValue(dialog, s, i);
}

// The boxes into the values (clamped), shown again as stored.
void TakeBoxes(HWND dialog, DamageEditorState& s) {
    for (int i = 0; i < kDamageValueCount; ++i)
        s.values.values[i] = DamageValueFromText(i, WindowText(GetDlgItem(dialog, DamageBoxId(i))));
    ShowValues(dialog, s);
}

void Import(HWND dialog, DamageEditorState& s) {
    TakeBoxes(dialog, s);
    if (MessageId error = ReadDamageSettings(s.values, CurrentGame()); !error.ok()) {
        ErrorBox(dialog, error);
        return;
    }
    ShowValues(dialog, s);
}

void Export(HWND dialog, DamageEditorState& s) {
    TakeBoxes(dialog, s);
    ReportResult(dialog, WriteDamageSettings(s.values, CurrentGame()), str::FilePatchedSuccessfully);
}

void EditNotification(HWND dialog, DamageEditorState& s, int index, int code) {
    switch (code) {
    case EN_SETFOCUS:
        Colour(dialog, s, index < kDamageCoefficientCount ? DamagePartSelection(index) : kDamagePlainSelection);
        break;
    case EN_CHANGE:
        if (!s.filling) s.values.values[index] = DamageValueFromText(index, WindowText(GetDlgItem(dialog, DamageBoxId(index))));
        break;
    case EN_KILLFOCUS:
        ShowValue(dialog, s, index);
        break;
    default:
        break;
    }
}

void Open(HWND dialog) {
    CentreWindow(MainWindow(), dialog, false);
    auto* s = new (std::nothrow) DamageEditorState;
    if (!s || !LoadPicture(s->pristine)) {
        delete s;
        EndDialog(dialog, 0);
        return;
    }
    SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(s));
    CheckRadioButton(dialog, IDC_DAMAGE_CHASSIS, IDC_DAMAGE_WHEELS, IDC_DAMAGE_CHASSIS);
    InitImageHeader(s->working, kDamagePictureWidth, kDamagePictureHeight, kDepth8);
    ShowArea(dialog, *s, DamageArea::Chassis);
    for (int i = 0; i < kDamageValueCount; ++i)
        SendDlgItemMessageA(dialog, DamageBoxId(i), EM_LIMITTEXT, DamageBoxLimit(i), 0);
    s->values = DefaultDamageSettings();
    ShowValues(dialog, *s);
    EnableWithGame(dialog, {IDC_DAMAGE_IMPORT, IDC_DAMAGE_EXPORT});
    SetFocus(GetDlgItem(dialog, IDC_DAMAGE_CHASSIS));
}

INT_PTR DamageEditorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DamageEditorState* s = StateOf(dialog);
    switch (message) {
    case WM_INITDIALOG:
        Open(dialog);
        return FALSE;
    case WM_DRAWITEM:
        if (wParam != IDC_DAMAGE_PICTURE) return FALSE;
        PaintPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), s);
        return TRUE;
    case WM_COMMAND: {
        if (!s) return FALSE;
        int id = LOWORD(wParam), code = HIWORD(wParam);
        int index = DamageValueOfBox(id);
        if (index >= 0) {
            EditNotification(dialog, *s, index, code);
            return TRUE;
        }
        switch (id) {
        case IDC_DAMAGE_CHASSIS:
        case IDC_DAMAGE_WINGS:
        case IDC_DAMAGE_WHEELS:
            if (code == BN_CLICKED) ShowArea(dialog, *s, static_cast<DamageArea>(id - IDC_DAMAGE_CHASSIS));
            break;
        case IDC_DAMAGE_IMPORT:
            Import(dialog, *s);
            break;
        case IDC_DAMAGE_EXPORT:
            Export(dialog, *s);
            break;
        case IDC_DAMAGE_DEFAULTS:
            s->values = DefaultDamageSettings();
            ShowValues(dialog, *s);
            break;
        case IDCANCEL:
            EndDialog(dialog, 1);
            break;
        default:
            break;
        }
        return TRUE;
    }
    case WM_DESTROY:
        if (s) {
            if (s->bitmap) DeleteObject(s->bitmap);
            delete s;
            SetWindowLongPtrA(dialog, DWLP_USER, 0);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool ShowDamageEditor(HWND owner) {
    return DialogBoxParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_DAMAGE_EDITOR), owner, Guarded<DamageEditorProc>,
                           0) != -1;
}

}  // namespace vk
