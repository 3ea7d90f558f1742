// The Helmets tab: the two helmet sheets of the car set shown one form at a
// time, the 22 slot buttons beside the preview, the selected helmet's and
// the sheet's buttons, the blinking outline of a chosen JAM part and the
// zoom of one cell. Every decision is a function of pages/helmets.h.
#include <windows.h>

#include <new>
#include <string>

#include "game/game_folder.h"
#include "pages/helmets.h"
#include "pages/preview_geometry.h"
#include "pages/ui/item_view.h"
#include "pages/ui/page_controls.h"
#include "pages/ui/pages.h"
#include "resource_ids.h"
#include "velkora_strings.h"
#include "win32/boxes.h"

namespace vk {
namespace {

// Keeps one helmet sheet bitmap, screen_, for the form in form_ and draws everything from it. A
// command changes the car set through a helmet action, then AfterChange reports the result and, on
// success, calls ShowSheet, which rebuilds the bitmap, sets the controls and asks for a repaint.
// Code that changes form_ or a sheet therefore has to end in ShowSheet. slot_ says which helmet
// the single-helmet buttons act on, and option_ which part is outlined and passed to sheet import,
// export and saving.
constexpr UINT_PTR kBlinkTimer = 1;

// The sheet's buttons and labels, and the selected helmet's buttons that
// follow the sheet's state (its Load is always there).
const EnablingControls kSheetControls = {
    {IDC_HELMETS_NO_SOFTWARE, IDC_HELMETS_NO_HARDWARE},
    IDC_HELMETS_UNABLE,
    1,
    IDC_HELMETS_SHEET_IMPORT,
    IDC_HELMETS_SHEET_EXPORT,
    IDC_HELMETS_SHEET_LOAD,
    IDC_HELMETS_SHEET_SAVE_AS,
    IDC_HELMETS_SHEET_REMOVE,
    {IDC_HELMETS_GENERATE_SOFTWARE, IDC_HELMETS_GENERATE_HARDWARE},
};
// Zeros stand for controls this group does not have; ApplyEnabling skips a label whose id is 0.
const EnablingControls kHelmetControls = {
    {0, 0}, 0, 1, IDC_HELMETS_HELMET_IMPORT, IDC_HELMETS_HELMET_EXPORT, IDC_HELMETS_HELMET_LOAD,
    IDC_HELMETS_HELMET_SAVE_AS, 0, {0, 0},
};

class HelmetsPage : public Page {
public:
    using Page::Page;
    // Frees the bitmap when the page is destroyed without having been closed.
    ~HelmetsPage() override { DropBitmap(screen_); }

protected:
    void OnSetup() override {
        LayOutSlots(Window());
        for (int id : {IDC_HELMETS_NO_SOFTWARE, IDC_HELMETS_NO_HARDWARE, IDC_HELMETS_UNABLE})
            PlaceInPreview(Window(), id, IDC_HELMETS_PREVIEW);
    }
    void OnOpen() override {
        HWND page = Window();
        // Chosen before ShowSheet, which reads form_. The slot is not reset, so SelectSlot below
        // just checks the button of the helmet chosen last time.
        form_ = ChooseHelmetForm(carSet_);
        option_ = 0;
        blink_ = false;
        CaptionSlots(page);
        SelectSlot(page, slot_);
        CheckRadio(page, IDC_HELMETS_OPTION_SHEET, IDC_HELMETS_OPTION_E, IDC_HELMETS_OPTION_SHEET);
        ShowSheet(page);
        SetTimer(page, kBlinkTimer, GetCaretBlinkTime(), nullptr);
    }
    void OnClose() override {
        KillTimer(Window(), kBlinkTimer);
        DropBitmap(screen_);
    }
    // Keeps the form being looked at, unlike a reload, which chooses it again from what the new
    // car set holds.
    void OnTeamChanged() override {
        CaptionSlots(Window());
        ShowSheet(Window());
    }
    void OnCarSetReloaded() override {
        form_ = ChooseHelmetForm(carSet_);
        CaptionSlots(Window());
        ShowSheet(Window());
    }
    // The game's version matters to the enabling and not to the picture, so the bitmap stays.
    void OnGameFolderChanged() override { UpdateControls(Window()); }
    // Reports every command as handled, including ids that Command ignores.
    bool OnCommand(int id, int code, HWND) override {
        Command(Window(), id, code);
        return true;
    }
    void OnTimer(UINT_PTR timer) override {
        if (timer != kBlinkTimer) return;
        // The phase flips even when nothing is outlined; the repaint is saved for when a part is
        // chosen and a picture exists.
        blink_ = !blink_;
        if (option_ != 0 && screen_) InvalidatePreview(Window(), Preview(Window()));
    }
    void OnPaint(HDC dc, const RECT&) override { Paint(dc); }
    void OnLeftPress(POINT at) override { Click(Window(), at); }
    void OnRightPress(POINT at) override { Zoom(Window(), at); }

private:
    bool SheetPresent(int form) const { return carSet_.helmetPresent[form] != 0; }

    static PixelRect Preview(HWND page) { return PreviewOf(page, IDC_HELMETS_PREVIEW); }

    void CaptionSlots(HWND page) {
        for (int slot = 0; slot < kHelmetSlotCount; ++slot)
            SetDlgItemTextA(page, IDC_HELMETS_SLOT_FIRST + slot, HelmetSlotCaption(carSet_, slot).c_str());
    }

    void LayOutSlots(HWND page) {
        const PixelRect preview = Preview(page);
        // Measured once before the loop, because the loop moves this very button. All slots get
        // the same width.
        const int width = ControlRect(page, IDC_HELMETS_SLOT_FIRST).width();
        for (int slot = 0; slot < kHelmetSlotCount; ++slot) {
            PixelRect r = HelmetSlotButton(slot, preview, width);
            // SWP_NOZORDER makes the null window argument ignored and keeps the buttons' order,
            // which is also their tab order.
            SetWindowPos(GetDlgItem(page, IDC_HELMETS_SLOT_FIRST + slot), nullptr, r.left, r.top, r.width(), r.height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    void UpdateControls(HWND page) {
        // Looks at screen_, so the bitmap has to be rebuilt or dropped before this is called.
        const PageEnabling e = HelmetEnablingFor(carSet_, form_, game_.exeVersion, screen_ != nullptr);
        ApplyEnabling(page, kSheetControls, e, form_);
        ApplyEnabling(page, kHelmetControls, e, form_);
    }

    // The shown form's sheet made into the screen bitmap, then the controls.
    void ShowSheet(HWND page) {

        // A missing sheet skips the conversion, and a failed conversion also ends in the drop, so
        // the previous form's picture never stays on view.
        if (!SheetPresent(form_) || !MakeScreenBitmap(HelmetSheet(carSet_, form_), &screen_)) DropBitmap(screen_);
        // Set here and not in the click handler, because a reload or a generated sheet changes
        // form_ without a click on these buttons.
        CheckRadio(page, IDC_HELMETS_SOFTWARE, IDC_HELMETS_HARDWARE,
                  form_ == kSoftware ? IDC_HELMETS_SOFTWARE : IDC_HELMETS_HARDWARE);
        UpdateControls(page);
        InvalidatePreview(page, Preview(page));
    }

    void SelectSlot(HWND page, int slot) {
        // Click passes on whatever HelmetSlotAt answers, so this check is what keeps slot_ usable
        // as an index. With 22 slots, 0 to 21 are accepted and other values leave the selection
        // alone.
        if (slot < 0 || slot >= kHelmetSlotCount) return;
        slot_ = slot;
        CheckRadio(page, IDC_HELMETS_SLOT_FIRST, IDC_HELMETS_SLOT_LAST, IDC_HELMETS_SLOT_FIRST + slot);
    }

    // A button that may change the sheet: its message, or the new picture.
    void AfterChange(HWND page, MessageId result, int successId = 0) {
        ReportResult(page, result, successId);
        // After a failure the picture and controls stay as they were.
        if (result.ok()) ShowSheet(page);
    }

    int FormTitle(int software, int hardware) const { return form_ == kSoftware ? software : hardware; }

    void Command(HWND page, int id, int code) {
        CarSet& carSet = carSet_;

        std::string path;
        if (id >= IDC_HELMETS_SLOT_FIRST && id <= IDC_HELMETS_SLOT_LAST) {
            if (code == BN_CLICKED) SelectSlot(page, id - IDC_HELMETS_SLOT_FIRST);
            return;
        }
        switch (id) {
        case IDC_HELMETS_SOFTWARE:
        case IDC_HELMETS_HARDWARE: {
            int form = id == IDC_HELMETS_SOFTWARE ? kSoftware : kHardware;
            // A click on the form already shown would rebuild the same bitmap, so it is ignored.
            if (code == BN_CLICKED && form != form_) {
                form_ = form;
                ShowSheet(page);
            }
            return;
        }
        case IDC_HELMETS_OPTION_SHEET:
        case IDC_HELMETS_OPTION_D:
        case IDC_HELMETS_OPTION_E:
            if (code == BN_CLICKED) {
                // The distance from the first option's id: the sheet itself gives 0, which the
                // timer and Paint take to mean that no part is outlined.
                option_ = id - IDC_HELMETS_OPTION_SHEET;
                CheckRadio(page, IDC_HELMETS_OPTION_SHEET, IDC_HELMETS_OPTION_E, id);
                InvalidatePreview(page, Preview(page));
            }
            return;
        case IDC_HELMETS_HELMET_IMPORT:
            AfterChange(page, ImportHelmet(carSet, form_, slot_));
            return;
        case IDC_HELMETS_HELMET_EXPORT:
            if (SheetPresent(form_)) ReportPatch(page, game_.folder, [&] { return ExportHelmet(carSet, form_, slot_); });
            return;
        case IDC_HELMETS_HELMET_LOAD:
            // Cancelling the dialog skips the load and reports nothing. Loading needs no existing
            // sheet, while saving and exporting first check that there is one.
            if (ChooseFileToOpen(page, FormTitle(str::LoadSoftwareHelmetTitle, str::LoadHardwareHelmetTitle),
                                 str::BitmapFilesFilter, path))
                AfterChange(page, LoadHelmetFile(carSet, form_, slot_, path));
            return;
        case IDC_HELMETS_HELMET_SAVE_AS:
            if (SheetPresent(form_) &&
                ChooseFileToSave(page, FormTitle(str::SaveSoftwareHelmetTitle, str::SaveHardwareHelmetTitle), path))
                ReportResult(page, SaveHelmetFile(carSet, form_, slot_, path));
            return;
        case IDC_HELMETS_SHEET_IMPORT:
            AfterChange(page, ImportHelmetSheet(carSet, form_, option_));
            return;
        case IDC_HELMETS_SHEET_EXPORT:
            if (SheetPresent(form_))
                ReportPatch(page, game_.folder, [&] { return ExportHelmetSheet(carSet, form_, option_); });
            return;
        case IDC_HELMETS_SHEET_LOAD:
            // Takes no option_, unlike the sheet's import, export and save.
            if (ChooseFileToOpen(page, FormTitle(str::LoadSoftwareHelmetsTitle, str::LoadHardwareHelmetsTitle),
                                 str::GraphicsFilesFilter, path))
                AfterChange(page, LoadHelmetSheetFile(carSet, form_, path));
            return;
        case IDC_HELMETS_SHEET_SAVE_AS:
            if (SheetPresent(form_) &&
                ChooseFileToSave(page, FormTitle(str::SaveSoftwareHelmetsTitle, str::SaveHardwareHelmetsTitle), path))
                ReportResult(page, SaveHelmetSheetFile(carSet, form_, option_, path));
            return;
        case IDC_HELMETS_SHEET_REMOVE:
            // The presence test comes first, so the question is not asked when there is nothing to
            // remove.
            if (SheetPresent(form_) && YesNoQuestion(page, str::RemoveBitmapQuestion) == IDYES) {
                RemoveHelmetSheet(carSet, form_);
                ShowSheet(page);
            }
            return;
        case IDC_HELMETS_GENERATE_SOFTWARE:
        case IDC_HELMETS_GENERATE_HARDWARE: {
            // Both buttons do the same: the direction comes from the form shown, not from the id.
            // With the hardware sheet shown, either one leads to the software form.
            int shown = form_;
            const MessageId result = GenerateHelmetSheet(carSet, shown);
            // Switched before AfterChange so that its ShowSheet displays the new sheet. On failure
            // the source form stays shown.
            if (result.ok()) form_ = OtherForm(shown);
            AfterChange(page, result);
            return;
        }
        default:
            return;
        }
    }

    void Paint(HDC dc) {
        const PixelRect preview = Preview(Window());
        // Declared outside the if below because picture keeps a pointer to it, which has to stay
        // valid until PaintPreview returns.
        PixelRect outline;
        PreviewPicture picture;
        // May be null; PaintPreview is called all the same, so the preview area is handled without
        // a sheet too.
        picture.bitmap = screen_;
        picture.source = {0, 0, kHelmetSheetWidth, kHelmetSheetHeight};
        if (screen_ && option_ != 0 && blink_) {
            outline = PartOutline(HelmetPartOutline(option_), kHelmetSheetWidth, kHelmetSheetHeight, preview);
            picture.outline = &outline;
        }
        PaintPreview(dc, preview, picture);
    }

    void Zoom(HWND page, POINT at) {
        ZoomView zoom;
        // zoom is used only if HelmetZoomAt returned true. Otherwise a point inside the preview
        // beeps, and one outside it passes in silence.
        if (!screen_ || !HelmetZoomAt(at.x, at.y, Preview(page), zoom)) {
            if (InRect(Preview(page), at.x, at.y)) MessageBeep(0xFFFFFFFF);
            return;
        }
        ShowZoom(page, screen_, zoom, at);
    }

    void Click(HWND page, POINT at) {
        const PixelRect preview = Preview(page);
        if (!InRect(preview, at.x, at.y)) return;
        if (!screen_) {
            MessageBeep(0xFFFFFFFF);
            return;
        }
        // Clicking a helmet in the picture does the same as pressing its slot button. The
        // preview's position and size are passed so that the point can be turned into a slot.
        SelectSlot(page, HelmetSlotAt(at.x, at.y, preview.left, preview.top, preview.width(), preview.height()));
    }


    int slot_ = 0;  // kept while the program runs, as the page is; the rest is set on opening
    int form_ = kHardware;
    int option_ = 0;
    bool blink_ = false;
    // Owned by the page. Null means there is no picture, which the timer, Paint, Zoom and Click
    // each test.
    HBITMAP screen_ = nullptr;
};

}  // namespace

// The result is empty when memory runs out.
std::unique_ptr<Page> NewHelmetsPage(const PageContext& context) {
    return std::unique_ptr<Page>(new (std::nothrow) HelmetsPage(context));
}

}  // namespace vk
