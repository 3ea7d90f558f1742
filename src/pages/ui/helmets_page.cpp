// The Helmets tab: the two helmet sheets of the car set shown one form at a
// time, the 22 slot buttons beside the preview, the selected helmet's and
// the sheet's buttons, the blinking outline of a chosen JAM part and the
// zoom of one cell. Every decision is a function of pages/helmets.h.
#include <windows.h>

#include "game/game_folder.h"
#include "imaging/ui/screen.h"
#include "pages/helmets.h"
#include "pages/preview_geometry.h"
#include "pages/ui/page_controls.h"
#include "pages/ui/helmets_page.h"
#include "resource_ids.h"
#include "shell/shell.h"
#include "velkora_strings.h"

namespace vk {
namespace {

constexpr UINT_PTR kBlinkTimer = 1;

// The selected slot lasts for the program's run; the rest for the page's.
int g_slot = 0;
struct HelmetsPage {
    int form = kHardware;
    int option = 0;
    bool blink = false;
    HBITMAP screen = nullptr;
};
HelmetsPage g_helmets;

bool SheetPresent(int form) { return TheCarSet().helmetPresent[form] != 0; }

PixelRect Preview(HWND page) { return PreviewOf(page, IDC_HELMETS_PREVIEW); }

void CaptionSlots(HWND page) {
    for (int slot = 0; slot < kHelmetSlotCount; ++slot)
        SetDlgItemTextA(page, IDC_HELMETS_SLOT_FIRST + slot, HelmetSlotCaption(TheCarSet(), slot).c_str());
}

void LayOutSlots(HWND page) {
    const PixelRect preview = Preview(page);
    const int width = ControlRectOf(page, IDC_HELMETS_SLOT_FIRST).width();
    for (int slot = 0; slot < kHelmetSlotCount; ++slot) {
        PixelRect r = HelmetSlotButton(slot, preview, width);
        SetWindowPos(GetDlgItem(page, IDC_HELMETS_SLOT_FIRST + slot), nullptr, r.left, r.top, r.width(), r.height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void UpdateControls(HWND page) {
    const HelmetsPage& p = g_helmets;
    HelmetEnabling e = HelmetEnablingFor(TheCarSet(), p.form, CurrentGame().exeVersion, p.screen != nullptr);
    ShowControl(page, IDC_HELMETS_NO_SOFTWARE, e.noImageLabel && p.form == kSoftware);
    ShowControl(page, IDC_HELMETS_NO_HARDWARE, e.noImageLabel && p.form == kHardware);
    ShowControl(page, IDC_HELMETS_UNABLE, e.unableLabel);
    for (int id : {IDC_HELMETS_HELMET_IMPORT, IDC_HELMETS_SHEET_IMPORT}) EnableControl(page, id, e.importButtons);
    for (int id : {IDC_HELMETS_HELMET_EXPORT, IDC_HELMETS_SHEET_EXPORT}) EnableControl(page, id, e.exportButtons);
    for (int id : {IDC_HELMETS_HELMET_SAVE_AS, IDC_HELMETS_SHEET_SAVE_AS}) EnableControl(page, id, e.saveAsButtons);
    EnableControl(page, IDC_HELMETS_SHEET_REMOVE, e.removeButton);
    EnableControl(page, IDC_HELMETS_GENERATE_SOFTWARE, e.generateSoftware);
    EnableControl(page, IDC_HELMETS_GENERATE_HARDWARE, e.generateHardware);
}

// The shown form's sheet made into the screen bitmap, then the controls.
void ShowSheet(HWND page) {
    HelmetsPage& p = g_helmets;
    if (!SheetPresent(p.form) || !MakeScreenBitmap(HelmetSheet(TheCarSet(), p.form), &p.screen)) DropBitmap(p.screen);
    CheckOnly(page, IDC_HELMETS_SOFTWARE, IDC_HELMETS_HARDWARE,
              p.form == kSoftware ? IDC_HELMETS_SOFTWARE : IDC_HELMETS_HARDWARE);
    UpdateControls(page);
    InvalidatePreview(page, Preview(page));
}

void SelectSlot(HWND page, int slot) {
    if (slot < 0 || slot >= kHelmetSlotCount) return;
    g_slot = slot;
    CheckOnly(page, IDC_HELMETS_SLOT_FIRST, IDC_HELMETS_SLOT_LAST, IDC_HELMETS_SLOT_FIRST + slot);
}

// A button that may change the sheet: its message, or the new picture.
void AfterChange(HWND page, MessageId result, int successId = 0) {
    ReportResult(page, result, successId);
    if (result.ok()) ShowSheet(page);
}

int FormTitle(int software, int hardware) { return g_helmets.form == kSoftware ? software : hardware; }

void OnCommand(HWND page, int id, int code) {
    CarSet& carSet = TheCarSet();
    HelmetsPage& p = g_helmets;
    std::string path;
    if (id >= IDC_HELMETS_SLOT_FIRST && id <= IDC_HELMETS_SLOT_LAST) {
        if (code == BN_CLICKED) SelectSlot(page, id - IDC_HELMETS_SLOT_FIRST);
        return;
    }
    switch (id) {
    case IDC_HELMETS_SOFTWARE:
    case IDC_HELMETS_HARDWARE: {
        int form = id == IDC_HELMETS_SOFTWARE ? kSoftware : kHardware;
        if (code == BN_CLICKED && form != p.form) {
            p.form = form;
            ShowSheet(page);
        }
        return;
    }
    case IDC_HELMETS_OPTION_SHEET:
    case IDC_HELMETS_OPTION_D:
    case IDC_HELMETS_OPTION_E:
        if (code == BN_CLICKED) {
            p.option = id - IDC_HELMETS_OPTION_SHEET;
            CheckOnly(page, IDC_HELMETS_OPTION_SHEET, IDC_HELMETS_OPTION_E, id);
            InvalidatePreview(page, Preview(page));
        }
        return;
    case IDC_HELMETS_HELMET_IMPORT:
        AfterChange(page, ImportHelmet(carSet, p.form, g_slot));
        return;
    case IDC_HELMETS_HELMET_EXPORT:
        if (SheetPresent(p.form)) ReportResult(page, ExportHelmet(carSet, p.form, g_slot), str::FilePatchedSuccessfully);
        return;
    case IDC_HELMETS_HELMET_LOAD:
        if (ChooseFileToOpen(page, FormTitle(str::LoadSoftwareHelmetTitle, str::LoadHardwareHelmetTitle),
                             str::BitmapFilesFilter, path))
            AfterChange(page, LoadHelmetFile(carSet, p.form, g_slot, path));
        return;
    case IDC_HELMETS_HELMET_SAVE_AS:
        if (SheetPresent(p.form) &&
            ChooseFileToSave(page, FormTitle(str::SaveSoftwareHelmetTitle, str::SaveHardwareHelmetTitle), path))
            ReportResult(page, SaveHelmetFile(carSet, p.form, g_slot, path));
        return;
    case IDC_HELMETS_SHEET_IMPORT:
        AfterChange(page, ImportHelmetSheet(carSet, p.form, p.option));
        return;
    case IDC_HELMETS_SHEET_EXPORT:
        if (SheetPresent(p.form))
            ReportResult(page, ExportHelmetSheet(carSet, p.form, p.option), str::FilePatchedSuccessfully);
        return;
    case IDC_HELMETS_SHEET_LOAD:
        if (ChooseFileToOpen(page, FormTitle(str::LoadSoftwareHelmetsTitle, str::LoadHardwareHelmetsTitle),
                             str::GraphicsFilesFilter, path))
            AfterChange(page, LoadHelmetSheetFile(carSet, p.form, path));
        return;
    case IDC_HELMETS_SHEET_SAVE_AS:
        if (SheetPresent(p.form) &&
            ChooseFileToSave(page, FormTitle(str::SaveSoftwareHelmetsTitle, str::SaveHardwareHelmetsTitle), path))
            ReportResult(page, SaveHelmetSheetFile(carSet, p.form, p.option, path));
        return;
    case IDC_HELMETS_SHEET_REMOVE:
        if (SheetPresent(p.form) && YesNoQuestion(page, str::RemoveBitmapQuestion) == IDYES) {
            RemoveHelmetSheet(carSet, p.form);
            ShowSheet(page);
        }
        return;
    case IDC_HELMETS_GENERATE_SOFTWARE:
    case IDC_HELMETS_GENERATE_HARDWARE: {
        int shown = p.form;
        const MessageId result = GenerateHelmetSheet(carSet, shown);
        if (result.ok()) p.form = OtherForm(shown);
        AfterChange(page, result);
        return;
    }
    default:
        return;
    }
}

void Paint(HWND page) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(page, &ps);
    const HelmetsPage& p = g_helmets;
    const PixelRect preview = Preview(page);
    PixelRect outline;
    PreviewPicture picture;
    picture.bitmap = p.screen;
    picture.source = {0, 0, kHelmetSheetWidth, kHelmetSheetHeight};
    if (p.screen && p.option != 0 && p.blink) {
        outline = PartOutline(HelmetPartOutline(p.option), kHelmetSheetWidth, kHelmetSheetHeight, preview);
        picture.outline = &outline;
    }
    PaintPreview(dc, preview, picture);
    EndPaint(page, &ps);
}

void Zoom(HWND page, POINT at) {
    ZoomView zoom;
    if (!g_helmets.screen || !HelmetZoomAt(at.x, at.y, Preview(page), zoom)) {
        if (InRect(Preview(page), at.x, at.y)) MessageBeep(0xFFFFFFFF);
        return;
    }
    ShowZoom(page, g_helmets.screen, zoom, at);
}

void Click(HWND page, POINT at) {
    const PixelRect preview = Preview(page);
    if (!InRect(preview, at.x, at.y)) return;
    if (!g_helmets.screen) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    SelectSlot(page, HelmetSlotAt(at.x, at.y, preview.left, preview.top, preview.width(), preview.height()));
}

}  // namespace

INT_PTR HelmetsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    HelmetsPage& p = g_helmets;
    switch (message) {
    case WM_INITDIALOG:
        MovePageToOrigin(page, static_cast<int>(lParam));
        p = HelmetsPage{};
        p.form = ChooseHelmetForm(TheCarSet());
        CaptionSlots(page);
        LayOutSlots(page);
        SelectSlot(page, g_slot);
        CheckOnly(page, IDC_HELMETS_OPTION_SHEET, IDC_HELMETS_OPTION_E, IDC_HELMETS_OPTION_SHEET);
        ShowSheet(page);
        SetTimer(page, kBlinkTimer, GetCaretBlinkTime(), nullptr);
        return FALSE;
    case WM_PAINT:
        Paint(page);
        return TRUE;
    case WM_TIMER:
        if (wParam == kBlinkTimer) {
            p.blink = !p.blink;
            if (p.option != 0 && p.screen) InvalidatePreview(page, Preview(page));
        }
        return TRUE;
    case WM_LBUTTONDOWN:
        Click(page, MousePoint(lParam));
        return TRUE;
    case WM_RBUTTONDOWN:
        Zoom(page, MousePoint(lParam));
        return TRUE;
    case WM_COMMAND:
        OnCommand(page, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case kCurrentTeamChanged:
        CaptionSlots(page);
        ShowSheet(page);
        return TRUE;
    case kCarSetReloaded:
        p.form = ChooseHelmetForm(TheCarSet());
        CaptionSlots(page);
        ShowSheet(page);
        return TRUE;
    case kGameFolderChanged:
        UpdateControls(page);
        return TRUE;
    case WM_DESTROY:
        KillTimer(page, kBlinkTimer);
        DropBitmap(p.screen);
        FreePageStore();
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace vk
