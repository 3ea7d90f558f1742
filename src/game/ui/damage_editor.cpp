// The car damage editor: moves the 26 values between the edit boxes and the
// damage table of the executable, and shows the top view of the car with the
// part being edited lit up. The decisions are in game/tool_editors.h.
#include <windows.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "game/tool_editors.h"
#include "game/tool_tables.h"
#include "game/ui/tool_editor.h"
#include "game/ui/tool_editors.h"
#include "imaging/image.h"
#include "resource_ids.h"
#include "win32/screen.h"

namespace vk {

namespace {

// Edits the 26 damage values in a modal dialog and keeps a picture of the car in step with the box
// being edited. Typing goes into `values_` at once, while the box is rewritten from the stored
// value only when it loses the focus. The picture takes its own path: `pristine_` is recoloured
// into `working_`, which becomes `bitmap_`, which is painted when the owner-drawn control asks for
// it. `filling_` separates the dialog's own writes to the boxes from the user's.
const ToolFunctions<DamageSettings> kDamageFunctions = {
    ReadDamageSettings,
    WriteDamageSettings,
    [](const GameInstall&) { return DefaultDamageSettings(); },
};

bool LoadPicture(std::uint8_t* pixels) {
    HRSRC found = FindResourceA(ProgramInstance(), MAKEINTRESOURCEA(IDR_DAMAGE_PICTURE), MAKEINTRESOURCEA(10));
    // The size must match exactly, since the copy below takes a fixed number of bytes whatever the
    // resource holds.
    if (!found || SizeofResource(ProgramInstance(), found) != kDamagePicturePixels) return false;
    HGLOBAL loaded = LoadResource(ProgramInstance(), found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes) return false;
    std::memcpy(pixels, bytes, kDamagePicturePixels);
    return true;
}

class DamageEditor : public ToolEditor<DamageSettings> {
public:
    explicit DamageEditor(const GameInstall& game)
        : ToolEditor(game, kDamageFunctions, {IDC_DAMAGE_IMPORT, IDC_DAMAGE_EXPORT, IDC_DAMAGE_DEFAULTS}) {}
    ~DamageEditor() override { DropBitmap(bitmap_); }

protected:
    bool Setup() override {
        // The order matters: ShowArea recolours the picture at once, so it needs both the loaded
        // pixels and the image header set up before it.
        if (!LoadPicture(pristine_)) return false;
        CheckRadio(Window(), IDC_DAMAGE_CHASSIS, IDC_DAMAGE_WHEELS, IDC_DAMAGE_CHASSIS);
        InitImageHeader(working_, kDamagePictureWidth, kDamagePictureHeight, kDepth8);
        ShowArea(DamageArea::Chassis);
        for (int i = 0; i < kDamageValueCount; ++i) LimitText(Window(), DamageBoxId(i), DamageBoxLimit(i));
        SetFocus(Item(IDC_DAMAGE_CHASSIS));
        return true;
    }
    void ShowValues() override {
        for (int i = 0; i < kDamageValueCount; ++i) ShowValue(i);
    }
    // The boxes into the values (clamped), shown again as stored.
    void TakeControls() override {
        for (int i = 0; i < kDamageValueCount; ++i)
            values_.values[i] = DamageValueFromText(i, ControlText(Window(), DamageBoxId(i)));
        // Runs after all the boxes are read, because showing a value overwrites the text of its
        // box.
        ShowValues();
    }
    void EditorCommand(int id, int code) override {
        int index = DamageValueOfBox(id);
        if (index >= 0) {
            EditNotification(index, code);
        } else if ((id == IDC_DAMAGE_CHASSIS || id == IDC_DAMAGE_WINGS || id == IDC_DAMAGE_WHEELS) &&
                   code == BN_CLICKED) {
            // The three button ids must follow each other in the order of the DamageArea values
            // for this subtraction to work.
            ShowArea(static_cast<DamageArea>(id - IDC_DAMAGE_CHASSIS));
        }
    }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR&) override {
        if (message != WM_DRAWITEM || wParam != IDC_DAMAGE_PICTURE) return false;
        PaintPicture(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return true;
    }

private:
    void Colour(DamageSelection selection) {
        // Starting from the untouched pixels each time keeps an earlier highlight from staying in
        // the picture. The offset skips the header and palette at the front of `working_`.
        RecolourDamagePicture(pristine_, working_ + PixelOffset(kDepth8), kDamagePicturePixels, selection);
        MakeScreenBitmap(working_, &bitmap_);
        InvalidateRect(Item(IDC_DAMAGE_PICTURE), nullptr, FALSE);
    }
    void PaintPicture(const DRAWITEMSTRUCT& item) {
        const RECT& r = item.rcItem;
        if (bitmap_)
            DrawImageStretched(item.hDC, r.left, r.top, r.right, r.bottom, bitmap_, 0, 0, kDamagePictureWidth,
                               kDamagePictureHeight);
        else
            FillRect(item.hDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    void ShowArea(DamageArea area) {
        area_ = area;
        // Only the 22 coefficients belong to an area; the boxes of the wall and car collision
        // values, 22 to 25, are left as they are whichever area is chosen.
        for (int i = 0; i < kDamageCoefficientCount; ++i) {
            bool shown = DamageBoxInArea(i, area);
            ShowControl(Window(), DamageBoxId(i), shown);
            ShowControl(Window(), IDC_DAMAGE_FIRST_LABEL + i, shown);
        }
        Colour(DamageAreaSelection(area));
    }
    void ShowValue(int index) {
        FillGuard guard(filling_);
        SetDlgItemInt(Window(), DamageBoxId(index), values_.values[index], FALSE);
    }
    void EditNotification(int index, int code) {
        switch (code) {
        case EN_SETFOCUS:
            // The four collision values have no part of the car to light up, so they get the plain
            // picture.
            Colour(index < kDamageCoefficientCount ? DamagePartSelection(index) : kDamagePlainSelection);
            break;
        case EN_CHANGE:
            // The box is not rewritten here, as that would disturb the text and caret while the
            // user types.
            if (!filling_) values_.values[index] = DamageValueFromText(index, ControlText(Window(), DamageBoxId(index)));
            break;
        case EN_KILLFOCUS:
            ShowValue(index);
            break;
        default:
            break;
        }
    }

    std::uint8_t pristine_[kDamagePicturePixels] = {};
    std::uint8_t working_[kImageHeaderSize + kPaletteSize + kDamagePicturePixels] = {};  // an IndexedImage
    HBITMAP bitmap_ = nullptr;
    DamageArea area_ = DamageArea::Chassis;
    bool filling_ = false;  // the dialog is writing its own boxes
};

}  // namespace

void ShowDamageEditor(HWND owner, const GameInstall& game) {
    // The editor carries two whole picture buffers as members, so it is put on the heap rather
    // than the stack.
    std::unique_ptr<DamageEditor> editor(new (std::nothrow) DamageEditor(game));
    if (!editor) {
        ErrorBox(owner, str::InsufficientMemory);
        return;
    }
    editor->RunModal(owner, IDD_DAMAGE_EDITOR);
}

}  // namespace vk
