// Copy, Paste, drop and Edit... on the graphics pages, through each page's
// own Load and Save as buttons (see picture_actions.h).
#include "pages/ui/picture_actions.h"

// Before the platform headers: it keeps their DeleteFile from the system's macro.
#include "win32/dialog.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "carset/carset.h"
#include "imaging/image.h"
#include "imaging/png.h"
#include "pages/picture_exchange.h"
#include "pages/ui/page_controls.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "platform/whole_file.h"
#include "resource_ids.h"
#include "velkora_strings.h"
#include "win32/boxes.h"

namespace vk {

namespace {

// Where a page shows a picture: its preview frames and the Load and Save
// as buttons that act on what they show (for pages with several images,
// the selected one, as those buttons do).
struct PicturePlace {
    int pageId;
    int previewIds[8];  // 0 ends the list
    int loadId;
    int saveAsId;
};

// The first place of a page is the one the keys act on unless the keyboard
// is on another place's buttons.
const PicturePlace kPlaces[] = {
    {IDD_PAGE_CARS, {IDC_CARS_PREVIEW}, IDC_CARS_LOAD, IDC_CARS_SAVE_AS},
    {IDD_PAGE_COCKPITS, {IDC_COCKPITS_PREVIEW}, IDC_COCKPITS_LOAD, IDC_COCKPITS_SAVE_AS},
    {IDD_PAGE_HELMETS, {IDC_HELMETS_PREVIEW}, IDC_HELMETS_HELMET_LOAD, IDC_HELMETS_HELMET_SAVE_AS},
    {IDD_PAGE_PIT_CREWS, {IDC_PIT_CREWS_PREVIEW}, IDC_PIT_CREWS_LOAD, IDC_PIT_CREWS_SAVE_AS},
    {IDD_PAGE_PIT_BOXES, {IDC_PITBOX_BAND_PREVIEW}, IDC_PITBOX_BAND_LOAD, IDC_PITBOX_BAND_SAVE_AS},
    {IDD_PAGE_PIT_BOXES, {IDC_PITBOX_SHEET_PREVIEW}, IDC_PITBOX_LOAD, IDC_PITBOX_SAVE_AS},
    {IDD_PAGE_WHEELS, {IDC_WHEELS_WHEEL_VIEW}, IDC_WHEELS_LEFT_LOAD, IDC_WHEELS_LEFT_SAVE_AS},
    {IDD_PAGE_WHEELS, {IDC_WHEELS_INTERNAL_VIEW, IDC_WHEELS_TREAD_VIEW}, IDC_WHEELS_RIGHT_LOAD,
     IDC_WHEELS_RIGHT_SAVE_AS},
    {IDD_PAGE_ARTWORK,
     {IDC_ARTWORK_LOGO_VIEW, IDC_ARTWORK_FIRST_DRIVER_VIEW, IDC_ARTWORK_SECOND_DRIVER_VIEW, IDC_ARTWORK_BADGE_VIEW,
      IDC_ARTWORK_ADVANCED_SETUP_VIEW, IDC_ARTWORK_CAR_SETUP_VIEW, IDC_ARTWORK_GRID_VIEW, IDC_ARTWORK_START_GRID_VIEW},
     IDC_ARTWORK_LOAD, IDC_ARTWORK_SAVE_AS},
};

// Large enough for any clipboard picture a page can take; more is refused unread.
constexpr SIZE_T kMaxClipboardBytes = 64u << 20;
constexpr UINT kWatchInterval = 500;  // ms between two looks at an edited file

int PageIdOf(HWND page) { return page ? static_cast<int>(GetWindowLongPtrA(page, GWLP_ID)) : 0; }

bool Usable(HWND page, int id) {
    HWND control = GetDlgItem(page, id);
    return control && IsWindowEnabled(control) && IsWindowVisible(control);
}

// The place of the open page whose shown preview holds the page's client point.
const PicturePlace* PlaceAt(HWND page, POINT at, int* previewId = nullptr) {
    const int pageId = PageIdOf(page);
    for (const PicturePlace& place : kPlaces) {
        if (place.pageId != pageId) continue;
        for (int id : place.previewIds) {
            if (id == 0) break;
            HWND preview = GetDlgItem(page, id);
            if (!preview || !IsWindowVisible(preview)) continue;
            if (InRect(ControlRect(page, id), at.x, at.y)) {
                if (previewId) *previewId = id;
                return &place;
            }
        }
    }
    return nullptr;
}

// The place the keys act on: the one whose buttons hold the keyboard, else
// the page's first.
const PicturePlace* KeyboardPlace(HWND page) {
    const int pageId = PageIdOf(page);
    const PicturePlace* first = nullptr;
    HWND focus = GetFocus();
    const int focusId = focus && GetParent(focus) == page ? GetDlgCtrlID(focus) : 0;
    for (const PicturePlace& place : kPlaces) {
        if (place.pageId != pageId) continue;
        if (!first) first = &place;
        if (focusId != 0 && (focusId == place.loadId || focusId == place.saveAsId)) return &place;
    }
    return first;
}

// A press of the page's own button, answered with `path` by the chooser it
// opens. False when the button could not be pressed or asked for no file.
bool PressWithFile(HWND page, int buttonId, const std::string& path) {
    if (!Usable(page, buttonId)) return false;
    ChosenFile chosen(path);
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(page, buttonId)));
    return chosen.taken();
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path, std::size_t limit) {
    std::vector<std::uint8_t> bytes;
    const std::int64_t size = FileSize(path);
    if (size <= 0 || static_cast<std::uint64_t>(size) > limit) return bytes;
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return bytes;
    bytes.resize(static_cast<std::size_t>(size));
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
    std::fclose(f);
    return bytes;
}

// A new file of ours in the temporary folder, named with the extension
// given (the reserved name's own ".TMP" replaced when one is given).
std::string NewTempFile(const char* prefix, const char* extension) {
    std::string reserved;
    if (TempFolder().empty() || MakeTempFile(TempFolder(), prefix, reserved) == 0) return std::string();
    if (!extension) return reserved;
    const std::size_t dot = reserved.find_last_of('.');
    return (dot == std::string::npos ? reserved : reserved.substr(0, dot)) + extension;
}

UINT PngFormat() {
    static const UINT format = RegisterClipboardFormatA("PNG");
    return format;
}

bool ClipboardHasPicture() {
    return IsClipboardFormatAvailable(PngFormat()) || IsClipboardFormatAvailable(CF_DIB) ||
           IsClipboardFormatAvailable(CF_DIBV5);
}

HGLOBAL GlobalCopy(const std::vector<std::uint8_t>& bytes) {
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!global) return nullptr;
    void* p = GlobalLock(global);
    if (!p) {
        GlobalFree(global);
        return nullptr;
    }
    std::memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(global);
    return global;
}

// ---- Copy and Paste ----------------------------------------------------------

void CopyPicture(HWND main, HWND page, const PicturePlace& place) {
    if (!Usable(page, place.saveAsId)) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    const std::string temp = NewTempFile("Cpy", nullptr);
    if (temp.empty()) {
        ErrorBox(page, str::PictureCopyFailed);
        return;
    }
    // The page's own Save as writes the shown image (a BMP, by the name).
    const bool pressed = PressWithFile(page, place.saveAsId, temp);
    const std::vector<std::uint8_t> file = ReadFileBytes(temp, kMaxClipboardBytes);
    DeleteFile(temp);
    if (!pressed || file.empty()) return;  // Save as has said why
    std::vector<std::uint8_t> dib, png;
    if (!BitmapFileToDib(file, dib) || dib.size() < 40) {
        ErrorBox(page, str::PictureCopyFailed);
        return;
    }
    const int width = static_cast<int>(dib[4] | dib[5] << 8 | dib[6] << 16 | dib[7] << 24);
    const int height = static_cast<int>(dib[8] | dib[9] << 8 | dib[10] << 16 | dib[11] << 24);
    const bool withPng = EncodePngImage(dib.data(), width, height, png);
    bool ok = OpenClipboard(main) != 0;
    if (ok) {
        EmptyClipboard();
        HGLOBAL dibBlock = GlobalCopy(dib);
        ok = dibBlock && SetClipboardData(CF_DIB, dibBlock);
        if (dibBlock && !ok) GlobalFree(dibBlock);
        if (ok && withPng) {
            HGLOBAL pngBlock = GlobalCopy(png);
            if (pngBlock && !SetClipboardData(PngFormat(), pngBlock)) GlobalFree(pngBlock);
        }
        CloseClipboard();
    }
    if (!ok) ErrorBox(page, str::PictureCopyFailed);
}

// The clipboard's picture as a file the page's Load reads: a PNG as it is,
// a DIB as the BMP file it stands for. False when there is none.
bool ClipboardPictureFile(HWND main, std::vector<std::uint8_t>& file, bool& malformed) {
    malformed = false;
    if (!OpenClipboard(main)) return false;
    const PasteFormat format = ChoosePasteFormat(IsClipboardFormatAvailable(PngFormat()) != 0,
                                                 IsClipboardFormatAvailable(CF_DIB) != 0,
                                                 IsClipboardFormatAvailable(CF_DIBV5) != 0);
    const UINT id = format == PasteFormat::Png ? PngFormat() : format == PasteFormat::Dib ? CF_DIB : CF_DIBV5;
    bool got = false;
    HANDLE data = format == PasteFormat::None ? nullptr : GetClipboardData(id);
    if (data) {
        const SIZE_T size = GlobalSize(data);
        const void* p = size > 0 && size <= kMaxClipboardBytes ? GlobalLock(data) : nullptr;
        if (p) {
            const std::uint8_t* bytes = static_cast<const std::uint8_t*>(p);
            if (format == PasteFormat::Png) {
                file.assign(bytes, bytes + size);
                got = true;
            } else {
                got = DibToBitmapFile(bytes, size, file);
                malformed = !got;
            }
            GlobalUnlock(data);
        } else {
            malformed = true;
        }
    }
    CloseClipboard();
    return got;
}

void PastePicture(HWND main, HWND page, const PicturePlace& place) {
    std::vector<std::uint8_t> file;
    bool malformed = false;
    if (!Usable(page, place.loadId)) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    if (!ClipboardPictureFile(main, file, malformed)) {
        if (malformed) ErrorBox(page, str::CouldntLoadBitmap);
        else MessageBeep(0xFFFFFFFF);
        return;
    }
    // The file stays in the temporary folder: it is the item's source now.
    const std::string temp = NewTempFile("Clp", nullptr);
    if (temp.empty() || !WriteWholeFile(temp, file.data(), file.size())) {
        ErrorBox(page, str::CouldntLoadBitmap);
        return;
    }
    PressWithFile(page, place.loadId, temp);
}

// ---- Edit... ------------------------------------------------------------------

struct EditWatch {
    bool active = false;
    HWND page = nullptr;
    const PicturePlace* place = nullptr;
    std::string path;
    std::string shown;  // what the page showed when the edit began
    FileStamp lastRead, previousLook;
    UINT_PTR timer = 0;
    bool busy = false;
    const CarSet* carSet = nullptr;
};
EditWatch g_watch;

FileStamp StampOf(const std::string& path) {
    FileStamp s;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return s;
    s.exists = true;
    s.size = static_cast<std::int64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    s.time = static_cast<std::int64_t>(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
    return s;
}

// What a page shows, as far as the watch needs to know that another image
// came: the team and every radio button's state (form, slot, half, option).
std::string ShownOn(HWND page, const CarSet& carSet) {
    std::string key = std::to_string(carSet.currentTeam) + ":";
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG style = GetWindowLongA(child, GWL_STYLE) & 0x0F;
        if (style != BS_RADIOBUTTON && style != BS_AUTORADIOBUTTON) continue;
        char cls[16] = "";
        GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, "Button") != 0) continue;
        if (SendMessageA(child, BM_GETCHECK, 0, 0) == BST_CHECKED) key += std::to_string(GetDlgCtrlID(child)) + ",";
    }
    return key;
}

void CALLBACK WatchTick(HWND, UINT, UINT_PTR, DWORD) {
    try {
        EditWatch& w = g_watch;
        if (!w.active || w.busy) return;
        // The open page is the enabled one.
        if (!IsWindow(w.page) || !IsWindowEnabled(w.page) || ShownOn(w.page, *w.carSet) != w.shown) {
            EndPictureEdit();
            return;
        }
        // Not while a dialog or message box holds the program.
        if (!IsWindowEnabled(ProgramMainWindow())) return;
        const FileStamp now = StampOf(w.path);
        const bool ready = EditedFileReady(w.lastRead, w.previousLook, now);
        w.previousLook = now;
        if (!ready) return;
        w.lastRead = now;
        w.busy = true;
        // A refused picture gets the Load's message once; the page keeps its image.
        PressWithFile(w.page, w.place->loadId, w.path);
        w.busy = false;
        if (w.active && IsWindow(w.page)) w.shown = ShownOn(w.page, *w.carSet);
    } catch (...) {
        g_watch.busy = false;
        ReportUnexpectedFailure();
    }
}

void EditPicture(HWND main, HWND page, const CarSet& carSet, const PicturePlace& place) {
    if (!Usable(page, place.saveAsId)) {
        MessageBeep(0xFFFFFFFF);
        return;
    }
    const std::string path = NewTempFile("Edt", ".png");
    if (path.empty()) {
        ErrorBox(page, str::PictureEditFailed);
        return;
    }
    if (!PressWithFile(page, place.saveAsId, path) || FileSize(path) <= 0) return;  // Save as has said why
    // The path is the program's own; the system's association for PNG
    // files names the program ("edit", else "open").
    HINSTANCE started = ShellExecuteA(main, "edit", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(started) <= 32)
        started = ShellExecuteA(main, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(started) <= 32) {
        ErrorBox(page, str::PictureEditFailed);
        return;
    }
    EndPictureEdit();
    EditWatch& w = g_watch;
    w.active = true;
    w.page = page;
    w.place = &place;
    w.path = path;
    w.carSet = &carSet;
    w.shown = ShownOn(page, carSet);
    w.lastRead = w.previousLook = StampOf(path);
    w.timer = SetTimer(nullptr, 0, kWatchInterval, WatchTick);
}

// ---- the preview's menu ----------------------------------------------------------

enum MenuCommand : UINT { kMenuCopy = 1, kMenuPaste, kMenuEdit };

void RunMenu(HWND main, HWND page, const CarSet& carSet, const PicturePlace& place, POINT screen) {
    const PictureMenu m = PictureMenuFor(Usable(page, place.saveAsId), Usable(page, place.loadId), ClipboardHasPicture());
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    AppendMenuA(menu, MF_STRING | (m.copy ? 0 : MF_GRAYED), kMenuCopy, StringText(str::PictureMenuCopy));
    AppendMenuA(menu, MF_STRING | (m.paste ? 0 : MF_GRAYED), kMenuPaste, StringText(str::PictureMenuPaste));
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING | (m.edit ? 0 : MF_GRAYED), kMenuEdit, StringText(str::PictureMenuEdit));
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen.x, screen.y, 0, main, nullptr));
    DestroyMenu(menu);
    switch (chosen) {
        case kMenuCopy: CopyPicture(main, page, place); break;
        case kMenuPaste: PastePicture(main, page, place); break;
        case kMenuEdit: EditPicture(main, page, carSet, place); break;
        default: break;
    }
}

bool IsTextControl(HWND window) {
    char cls[32] = "";
    if (!window || !GetClassNameA(window, cls, sizeof cls)) return false;
    if (lstrcmpiA(cls, "Edit") == 0 || lstrcmpiA(cls, "RichEdit20A") == 0) return true;
    HWND parent = GetParent(window);
    return parent && GetClassNameA(parent, cls, sizeof cls) && lstrcmpiA(cls, "ComboBox") == 0;
}

}  // namespace

namespace {

// The release of a right button whose press opened the menu: the page must
// not see it (it would be a second menu, or the end of a zoom never opened).
bool g_rightPressTaken = false;

// Shift with the right button on a preview: the menu, instead of the zoom
// that the right button alone holds open.
bool MenuByMouse(const MSG& message, HWND main, HWND page, const CarSet& carSet) {
    if (message.message == WM_RBUTTONUP && g_rightPressTaken) {
        g_rightPressTaken = false;
        return true;
    }
    if ((message.message != WM_RBUTTONDOWN && message.message != WM_RBUTTONDBLCLK) || !(message.wParam & MK_SHIFT))
        return false;
    if (!main || !page || !IsWindowEnabled(main) || (message.hwnd != page && !IsChild(page, message.hwnd)))
        return false;
    POINT client = message.pt;
    ScreenToClient(page, &client);
    const PicturePlace* place = PlaceAt(page, client);
    if (!place) return false;
    g_rightPressTaken = true;
    RunMenu(main, page, carSet, *place, message.pt);
    if (GetKeyState(VK_RBUTTON) >= 0) g_rightPressTaken = false;  // the menu took the release
    return true;
}

// A click on the watched page's preview may pick another image there (a
// helmet slot, a pit box band) that no radio button tells of: the watch of
// the edited one ends.
void EndEditOnPick(const MSG& message) {
    if (!g_watch.active || message.message != WM_LBUTTONDOWN) return;
    HWND page = g_watch.page;
    if (!IsWindow(page) || (message.hwnd != page && !IsChild(page, message.hwnd))) return;
    POINT client = message.pt;
    ScreenToClient(page, &client);
    if (PlaceAt(page, client)) EndPictureEdit();
}

}  // namespace

bool PictureKey(const MSG& message, HWND main, HWND page, const CarSet& carSet) {
    EndEditOnPick(message);
    if (MenuByMouse(message, main, page, carSet)) return true;
    if (message.message != WM_KEYDOWN || (message.wParam != 'C' && message.wParam != 'V')) return false;
    if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_MENU) < 0) return false;
    if (!main || !page || !IsWindowEnabled(main)) return false;
    HWND focus = GetFocus();
    if (!focus || (focus != main && !IsChild(main, focus)) || IsTextControl(focus)) return false;
    const PicturePlace* place = KeyboardPlace(page);
    if (!place) return false;
    if (message.wParam == 'C') CopyPicture(main, page, *place);
    else PastePicture(main, page, *place);
    return true;
}

bool DropPictureOnPreview(HWND main, HWND page, HDROP drop) {
    POINT at{};
    if (!page || !DragQueryPoint(drop, &at)) return false;
    MapWindowPoints(main, page, &at, 1);
    const PicturePlace* place = PlaceAt(page, at);
    if (!place) return false;
    // In UTF-16: a name outside the code page is left to the main window,
    // which refuses it, rather than read as its look-alike.
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    std::wstring wide(length, L'\0');
    if (length == 0 || DragQueryFileW(drop, 0, &wide[0], length + 1) == 0) return false;
    std::string path;
    if (!PathFromWide(wide.c_str(), path)) return false;
    std::uint8_t head[8] = {};
    std::size_t got = 0;
    if (std::FILE* f = OpenFile(path, "rb")) {
        got = std::fread(head, 1, sizeof head, f);
        std::fclose(f);
    }
    // A car set file (or anything but a picture) is the main window's.
    if (!IsPictureData(head, got)) return false;
    DragFinish(drop);
    if (!Usable(page, place->loadId)) {
        MessageBeep(0xFFFFFFFF);
        return true;
    }
    PressWithFile(page, place->loadId, path);
    return true;
}

bool PictureContextMenu(HWND main, HWND page, const CarSet& carSet, LPARAM point) {
    if (!page || !IsWindowEnabled(main)) return false;
    POINT screen{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
    const PicturePlace* place = nullptr;
    // The mouse's menu comes with Shift (MenuByMouse); a right click alone
    // stays the zoom's, and without an image its beep.
    if (screen.x != -1 || screen.y != -1) return false;
    {
        // From the keyboard: the keys' place, the menu on its first shown preview.
        place = KeyboardPlace(page);
        if (!place) return false;
        for (int id : place->previewIds) {
            HWND preview = id ? GetDlgItem(page, id) : nullptr;
            if (preview && IsWindowVisible(preview)) {
                const PixelRect r = ControlRect(page, id);
                screen = ScreenPoint(page, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                break;
            }
        }
    }
    RunMenu(main, page, carSet, *place, screen);
    return true;
}

void EndPictureEdit() {
    if (g_watch.timer) KillTimer(nullptr, g_watch.timer);
    g_watch = EditWatch{};
}

}  // namespace vk
