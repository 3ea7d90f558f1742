// The main window: toolbar, tab control with one page at a time, layout,
// title, the File/Options/Tools/Help commands and closing.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "carset/carset_file.h"
#include "carset/ui/info_text_dialogs.h"
#include "game/game_folder.h"
#include "game/ui/configuration_dialog.h"
#include "pages/ui/picture_actions.h"
#include "platform/filehelpers.h"
#include "resource_ids.h"
#include "shell/shell.h"
#include "shell/startup.h"
#include "velkora_strings.h"

namespace vk {

namespace {

HWND g_main = nullptr;
HWND g_teamList = nullptr;
HWND g_page = nullptr;
int g_pageIndex = 0;
HWND g_rebar = nullptr;
HWND g_toolbar = nullptr;
HBITMAP g_toolbarBitmap = nullptr;
PixelPoint g_pageOrigin;
PixelPoint g_teamListOrigin;
std::unique_ptr<std::uint8_t[]> g_pageStore;

constexpr int kToolbarId = 1101;

HWND Tabs() { return GetDlgItem(g_main, IDC_MAIN_TABS); }

// --- toolbar -----------------------------------------------------------------

// The toolbar picture with its magenta replaced by the button face.
HBITMAP LoadToolbarBitmap(int id) {
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(ProgramInstance(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) return nullptr;
    DIBSECTION dib{};
    if (GetObjectA(bitmap, sizeof dib, &dib) == sizeof dib && dib.dsBm.bmBitsPixel == 24 && dib.dsBm.bmBits) {
        COLORREF face = GetSysColor(COLOR_BTNFACE);
        auto* bits = static_cast<std::uint8_t*>(dib.dsBm.bmBits);
        for (int y = 0; y < dib.dsBm.bmHeight; ++y) {
            std::uint8_t* row = bits + y * dib.dsBm.bmWidthBytes;
            for (int x = 0; x < dib.dsBm.bmWidth; ++x) {
                std::uint8_t* p = row + 3 * x;
                if (p[0] == 255 && p[1] == 0 && p[2] == 255) {
                    p[0] = GetBValue(face);
                    p[1] = GetGValue(face);
                    p[2] = GetRValue(face);
                }
            }
        }
    }
    return bitmap;
}

void ToolbarButtons(TBBUTTON (&buttons)[12], bool hideFirstSeparators) {
    static const int kImages[12] = {-1, -1, 0, 1, 2, -1, 3, 4, 5, -1, 6, 7};
    static const int kCommands[12] = {0, 0, IDM_NEW, IDM_OPEN, IDM_SAVE, 0, IDM_IMPORT, IDM_EXPORT, IDM_LAUNCH, 0,
                                      IDM_HELP_TOPICS, IDM_EXIT};
    for (int i = 0; i < 12; ++i) {
        TBBUTTON& b = buttons[i];
        std::memset(&b, 0, sizeof b);
        if (kImages[i] < 0) {
            b.fsStyle = TBSTYLE_SEP;
            b.fsState = (hideFirstSeparators && i < 2) ? TBSTATE_HIDDEN : 0;
        } else {
            b.iBitmap = kImages[i];
            b.idCommand = kCommands[i];
            b.fsState = TBSTATE_ENABLED;
            b.fsStyle = TBSTYLE_BUTTON;
        }
    }
}

void DestroyToolbar() {
    if (g_toolbar) DestroyWindow(g_toolbar);
    if (g_rebar) DestroyWindow(g_rebar);
    if (g_toolbarBitmap) DeleteObject(g_toolbarBitmap);
    g_toolbar = g_rebar = nullptr;
    g_toolbarBitmap = nullptr;
}

bool CreateRebarToolbar(int clientWidth) {
    char system[MAX_PATH] = "";
    GetSystemDirectoryA(system, sizeof system);
    HMODULE comctl = LoadLibraryA((std::string(system) + StringText(str::ComctlDll)).c_str());
    if (!comctl) return false;
    using InitEx = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    auto init = reinterpret_cast<InitEx>(
        reinterpret_cast<void*>(GetProcAddress(comctl, StringText(str::InitCommonControlsExName))));
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_COOL_CLASSES | ICC_BAR_CLASSES};
    bool ready = init && init(&icc);
    FreeLibrary(comctl);  // the program links the library itself; this was the probe
    if (!ready) return false;

    g_rebar = CreateWindowExA(WS_EX_TOOLWINDOW, StringText(str::RebarClassName), nullptr,
                              WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT |
                                  RBS_BANDBORDERS | CCS_NODIVIDER,
                              0, 0, clientWidth, 30, g_main, nullptr, ProgramInstance(), nullptr);
    if (!g_rebar) return false;
    g_toolbarBitmap = LoadToolbarBitmap(IDB_TOOLBAR_LARGE);
    g_toolbar = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr,
                                WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER |
                                    CCS_NORESIZE | CCS_NOPARENTALIGN,
                                0, 0, 0, 0, g_rebar, reinterpret_cast<HMENU>(kToolbarId), ProgramInstance(),
                                nullptr);
    if (!g_toolbar || !g_toolbarBitmap) {
        DestroyToolbar();
        return false;
    }
    SendMessageA(g_toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(g_toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(24, 22));
    SendMessageA(g_toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(24 + 7, 24 + 6));
    TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(g_toolbarBitmap)};
    SendMessageA(g_toolbar, TB_ADDBITMAP, 8, reinterpret_cast<LPARAM>(&add));
    TBBUTTON buttons[12];
    ToolbarButtons(buttons, true);
    SendMessageA(g_toolbar, TB_ADDBUTTONSA, 12, reinterpret_cast<LPARAM>(buttons));
    SendMessageA(g_toolbar, TB_AUTOSIZE, 0, 0);

    REBARBANDINFOA band{};
    band.cbSize = sizeof band;
    band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_COLORS;
    band.fStyle = RBBS_GRIPPERALWAYS | RBBS_CHILDEDGE;
    band.clrFore = GetSysColor(COLOR_BTNTEXT);
    band.clrBack = GetSysColor(COLOR_BTNFACE);
    band.hwndChild = g_toolbar;
    band.cxMinChild = clientWidth / 2;
    band.cyMinChild = 30;
    if (!SendMessageA(g_rebar, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band))) {
        DestroyToolbar();
        return false;
    }
    ShowWindow(GetDlgItem(g_main, IDC_MAIN_ETCHED_LINE), SW_HIDE);
    return true;
}

bool CreatePlainToolbar(int clientWidth) {
    g_toolbarBitmap = LoadToolbarBitmap(IDB_TOOLBAR_SMALL);
    if (!g_toolbarBitmap) return false;
    TBBUTTON buttons[12];
    ToolbarButtons(buttons, false);
    g_toolbar = CreateToolbarEx(g_main, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, kToolbarId, 8, nullptr,
                                reinterpret_cast<UINT_PTR>(g_toolbarBitmap), buttons, 12, 16, 16, 16, 16,
                                sizeof(TBBUTTON));
    if (!g_toolbar) {
        DestroyToolbar();
        return false;
    }
    RECT r;
    GetWindowRect(g_toolbar, &r);
    SetWindowPos(GetDlgItem(g_main, IDC_MAIN_ETCHED_LINE), nullptr, 0, r.bottom - r.top, clientWidth, 2,
                 SWP_NOZORDER | SWP_SHOWWINDOW);
    return true;
}

void CreateToolbar() {
    RECT client;
    GetClientRect(g_main, &client);
    if (CreateRebarToolbar(client.right)) return;
    if (CreatePlainToolbar(client.right)) return;
    ErrorBox(g_main, str::ToolbarCreationFailed);
}

int ToolbarBand() {
    int band = 0;
    RECT r;
    if (g_rebar && GetWindowRect(g_rebar, &r)) band = r.bottom - r.top;
    if (g_toolbar && GetWindowRect(g_toolbar, &r) && r.bottom - r.top > band) band = r.bottom - r.top;
    return band;
}

void ToolTipText(NMHDR* header) {
    static char text[80];
    UINT command = static_cast<UINT>(header->idFrom);
    if (header->code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        if (info->uFlags & TTF_IDISHWND) command = GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom));
        LoadStringA(ProgramInstance(), command, text, sizeof text);
        info->lpszText = text;
    } else if (header->code == TTN_GETDISPINFOW) {
        static wchar_t wide[80];
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
        LoadStringW(ProgramInstance(), command, wide, 80);
        info->lpszText = wide;
    }
}

// --- layout and pages ----------------------------------------------------------

SIZE ClientSize(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return SIZE{r.right, r.bottom};
}

void Layout() {
    RECT units{0, 0, 4, 8};
    MapDialogRect(g_main, &units);
    int m = LayoutMargin(units.right);
    int band = ToolbarBand();
    SIZE list = ClientSize(g_teamList);
    SIZE page = g_page ? ClientSize(g_page) : SIZE{0, 0};
    PixelPoint display = TabDisplaySize(list.cx, list.cy, page.cx, page.cy, m);
    RECT tab{0, 0, display.x, display.y};
    TabCtrl_AdjustRect(Tabs(), TRUE, &tab);
    SetWindowPos(Tabs(), nullptr, m, band + 2, tab.right - tab.left, tab.bottom - tab.top, SWP_NOZORDER);

    RECT area;
    GetClientRect(Tabs(), &area);
    TabCtrl_AdjustRect(Tabs(), FALSE, &area);
    MainLayout layout = MainLayoutFor({area.left, area.top, area.right, area.bottom}, list.cx, m, band);
    g_teamListOrigin = layout.teamListOrigin;
    g_pageOrigin = layout.pageOrigin;
    SetWindowPos(g_teamList, HWND_TOP, g_teamListOrigin.x, g_teamListOrigin.y, 0, 0, SWP_NOSIZE);
    if (g_page) MovePageToOrigin(g_page, g_pageIndex);

    RECT tabWindow;
    GetWindowRect(Tabs(), &tabWindow);
    PixelPoint client = MainClientSize(tabWindow.right - tabWindow.left, tabWindow.bottom - tabWindow.top, m, band);
    RECT frame{0, 0, client.x, client.y};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(g_main, GWL_STYLE)), TRUE,
                       static_cast<DWORD>(GetWindowLongA(g_main, GWL_EXSTYLE)));
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    SetWindowPos(g_main, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOZORDER);
    // The menu bar may wrap at the new width; correct for it once.
    RECT actual;
    GetClientRect(g_main, &actual);
    if (actual.bottom != client.y)
        SetWindowPos(g_main, nullptr, 0, 0, width, height + client.y - actual.bottom, SWP_NOZORDER | SWP_NOMOVE);
}

HWND CreatePage(int index) {
    return CreateChildDialog(TabPageAt(index).dialogId, g_main, PageProcedureFor(index), index);
}

// The working memory that the Artwork and Wheels pages need; an empty
// block for the other pages, nullptr when it cannot be had.
std::unique_ptr<std::uint8_t[]> AllocatePageStore(int index, bool& ok) {
    std::size_t size = index == kTabArtwork ? kArtworkPageStoreSize : index == kTabWheels ? kWheelsPageStoreSize : 0;
    ok = true;
    if (size == 0) return nullptr;
    std::unique_ptr<std::uint8_t[]> store(new (std::nothrow) std::uint8_t[size]());
    ok = store != nullptr;
    return store;
}

void ChangeTab() {
    int index = TabCtrl_GetCurSel(Tabs());
    CloseStatusPanel();
    if (index < 0 || index >= kTabCount || index == g_pageIndex) return;
    bool ok;
    std::unique_ptr<std::uint8_t[]> store = AllocatePageStore(index, ok);
    if (!ok) {
        ErrorBox(g_main, str::InsufficientMemory);
        TabCtrl_SetCurSel(Tabs(), g_pageIndex);
        return;
    }
    ShowWindow(g_teamList, TabPageAt(index).wide ? SW_HIDE : SW_SHOW);
    // The old page frees its own store as it goes, so the new store is
    // handed over only once the old page is gone.
    if (g_page) DestroyWindow(g_page);
    g_page = nullptr;
    if (store) g_pageStore = std::move(store);
    g_pageIndex = index;
    g_page = CreatePage(index);
    if (!g_page) ErrorBox(g_main, str::InsufficientMemory);
}

// --- commands --------------------------------------------------------------------

bool SaveAs() {
    std::string path;
    if (!SaveFileChooser(g_main, str::SaveCarSetAsTitle, str::CarSetSaveFilter, str::ExtRv3, path)) return false;
    if (ReplaceQuestion(g_main, path) != IDYES) return false;
    CarSet& carSet = TheCarSet();
    if (!SaveCarSet(carSet, path).ok()) {
        ErrorBox(g_main, str::CouldntSaveCarSet);
        return false;
    }
    ReloadAll();
    return true;
}

bool Save() {
    CarSet& carSet = TheCarSet();
    if (SaveNeedsChooser(carSet.fileVersion)) return SaveAs();
    if (!SaveCarSet(carSet, carSet.fileName).ok()) {
        ErrorBox(g_main, str::CouldntSaveCarSet);
        return false;
    }
    ReloadAll();
    return true;
}

// The save-changes question before New, Open and closing.
bool MayDropChanges(bool withCancel) {
    if (!TheCarSet().changed) return true;
    SaveChangesAnswer answer = SaveChangesQuestion(g_main, withCancel);
    bool saved = answer == SaveChangesAnswer::Yes && Save();
    return CommandGoesOn(answer, saved);
}

void NewCarSet() {
    if (!MayDropChanges(true)) return;
    ResetCarSet(TheCarSet());
    ReloadAll();
}

// Opens the chosen or dropped file in place of the current set, which is
// left as it was when the file cannot be opened.
void OpenCarSetFile(const std::string& path) {
    CarSet& carSet = TheCarSet();
    MessageId error = OpenCarSet(carSet, path);
    if (!error.ok()) {
        ErrorBox(g_main, error);
        return;
    }
    ReloadAll();
    if (ShowInfoAfterOpen(carSet.info.infoPresent, ProgramSettings().showInfo))
        ShowInfoText(g_main, InfoViewerMode::Automatic);
}

void OpenCommand() {
    if (!MayDropChanges(true)) return;
    std::string path;
    if (!OpenFileChooser(g_main, str::OpenCarSetTitle, str::CarSetFilter, path)) return;
    OpenCarSetFile(path);
}

// A file dropped on the main window or any window inside it.
void DropFiles(HDROP drop) {
    // While a dialog or a long operation holds the program, a drop is ignored
    // as a click would be.
    if (!IsWindowEnabled(g_main)) {
        DragFinish(drop);
        return;
    }
    if (DropPictureOnPreview(g_main, drop)) return;
    UINT length = DragQueryFileA(drop, 0, nullptr, 0);
    std::string path(length, '\0');
    if (length > 0) DragQueryFileA(drop, 0, &path[0], length + 1);
    DragFinish(drop);
    if (path.empty()) return;
    if (MessageId refusal = DroppedFileRefusal(path); !refusal.ok()) {
        ErrorBox(g_main, refusal);
        return;
    }
    if (!MayDropChanges(true)) return;
    OpenCarSetFile(path);
}

void GameCommand(int command) {
    if (ImportExportGate(CurrentGame().exeVersion) == GameGate::OpenConfiguration) {
        PostMessageA(g_main, WM_COMMAND, IDM_CONFIGURATION, 0);
        return;
    }
    if (command == IDM_IMPORT) ImportFromGameCommand(g_main);
    if (command == IDM_EXPORT) ExportToGameCommand(g_main);
}

void HelpTopics() {
    std::string path = ProgramFilePath(str::HelpFileName);
    WinHelpA(g_main, path.c_str(), HELP_CONTENTS, 0);
}

void Command(int id) {
    switch (id) {
    case IDM_NEW:
        NewCarSet();
        break;
    case IDM_OPEN:
        OpenCommand();
        break;
    case IDM_SAVE:
        Save();
        break;
    case IDM_SAVE_AS:
        SaveAs();
        break;
    case IDM_IMPORT:
    case IDM_EXPORT:
        GameCommand(id);
        break;
    case IDM_LAUNCH:
        if (LaunchGate(CurrentGame().exeVersion) == GameGate::Run && !LaunchGame())
            ErrorBox(g_main, str::FailedToLaunchGame);
        break;
    case IDM_ABOUT:
        CloseStatusPanel();
        if (!ShowAbout(g_main)) ErrorBox(g_main, str::InsufficientMemory);
        break;
    case IDM_HELP_TOPICS:
        HelpTopics();
        break;
    case IDM_EXIT:
        PostMessageA(g_main, WM_CLOSE, 0, 0);
        break;
    case IDM_DISCLAIMER:
        if (!ShowDisclaimer(g_main)) ErrorBox(g_main, str::InsufficientMemory);
        break;
    case IDM_CONFIGURATION:
        if (!ConfigurationDialog(g_main)) ErrorBox(g_main, str::InsufficientMemory);
        break;
    case IDM_ABOUT_CAR_SET:
        if (!ShowInfoText(g_main, InfoViewerMode::Menu)) ErrorBox(g_main, str::InsufficientMemory);
        break;
    case IDM_EDIT_INFO:
        if (!EditInfoText(g_main)) ErrorBox(g_main, str::InsufficientMemory);
        break;
    case IDM_AIDS_EDITOR:
        AidsEditorCommand(g_main);
        break;
    case IDM_CAMERA_EDITOR:
        CameraEditorCommand(g_main);
        break;
    case IDM_DAMAGE_EDITOR:
        DamageEditorCommand(g_main);
        break;
    default:
        break;
    }
}

void Close() {
    if (!MayDropChanges(true)) return;
    DestroyToolbar();
    DestroyWindow(g_main);
}

void Initialise(HWND window) {
    g_main = window;
    SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon()));
    SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ProgramIcon()));
    RefreshTitle();
    CreateToolbar();
    g_teamList = CreateTeamList(window);
    g_pageIndex = 0;
    g_page = CreatePage(0);
    for (int i = 0; i < kTabCount; ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(StringText(TabPageAt(i).labelId));
        TabCtrl_InsertItem(Tabs(), i, &item);
    }
    Layout();
    DestroyToolbar();
    CreateToolbar();
    DragAcceptFiles(window, TRUE);
    SetFocus(Tabs());
}

INT_PTR MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        Initialise(window);
        return FALSE;
    case WM_COMMAND:
        if (lParam == 0 || reinterpret_cast<HWND>(lParam) == g_toolbar) Command(LOWORD(wParam));
        return TRUE;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->idFrom == IDC_MAIN_TABS && header->code == TCN_SELCHANGE) {
            ChangeTab();
        } else if (header->code == TTN_GETDISPINFOA || header->code == TTN_GETDISPINFOW) {
            ToolTipText(header);
        }
        return TRUE;
    }
    case WM_SYSCOLORCHANGE:
        DestroyToolbar();
        CreateToolbar();
        if (g_page) SendMessageA(g_page, WM_SYSCOLORCHANGE, wParam, lParam);
        return TRUE;
    case WM_DROPFILES:
        DropFiles(reinterpret_cast<HDROP>(wParam));
        return TRUE;
    case WM_CONTEXTMENU:
        return PictureContextMenu(window, lParam) ? TRUE : FALSE;
    case WM_CLOSE:
        Close();
        return TRUE;
    case WM_QUERYENDSESSION:
        SetWindowLongPtrA(window, DWLP_MSGRESULT, MayDropChanges(true) ? TRUE : FALSE);
        return TRUE;
    case WM_ENDSESSION:
        if (wParam) {
            DestroyToolbar();
            DestroyWindow(g_main);
        }
        return TRUE;
    case kGameFolderChanged:
    case kCarSetReloaded:
        return TRUE;
    case WM_DESTROY:
        if (g_page) DestroyWindow(g_page);
        if (g_teamList) DestroyWindow(g_teamList);
        g_page = g_teamList = nullptr;
        CloseStatusPanel();
        DestroyToolbar();
        g_main = nullptr;
        RunShutdown();
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

HWND CreateMainWindow() {
    return CreateDialogParamA(ProgramInstance(), MAKEINTRESOURCEA(IDD_MAIN_WINDOW), nullptr,
                              Guarded<MainWindowProc>, 0);
}

HWND MainWindow() { return g_main; }
HWND TeamListWindow() { return g_teamList; }
HWND PageWindow() { return g_page; }
PixelPoint PageOrigin() { return g_pageOrigin; }
PixelPoint TeamListOrigin() { return g_teamListOrigin; }
int OpenPageIndex() { return g_pageIndex; }

void RefreshTitle() {
    if (!g_main) return;
    const CarSet& carSet = TheCarSet();
    HICON icon = MainWindowIconId(carSet.fileVersion) == IDI_CARSET ? CarSetIcon() : ProgramIcon();
    SendMessageA(g_main, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageA(g_main, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    std::string title = MainWindowTitle(carSet.fileVersion, carSet.fileName, carSet.changed);
    char current[400] = "";
    GetWindowTextA(g_main, current, sizeof current);
    if (title != current) SetWindowTextA(g_main, title.c_str());
    HMENU menu = GetMenu(g_main);
    EnableMenuItem(menu, IDM_SAVE, MF_BYCOMMAND | (SaveMenuEnabled(carSet.fileVersion) ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, IDM_ABOUT_CAR_SET,
                   MF_BYCOMMAND | (AboutCarSetMenuEnabled(carSet.info.infoPresent) ? MF_ENABLED : MF_GRAYED));
}

void ReloadAll() {
    EndPictureEdit();
    if (g_teamList) SendMessageA(g_teamList, kCarSetReloaded, 0, 0);
    if (g_page) SendMessageA(g_page, kCarSetReloaded, 0, 0);
    RefreshTitle();
}

void MovePageToOrigin(HWND page, int tabIndex) {
    PixelPoint origin = TabPageAt(tabIndex).wide ? g_teamListOrigin : g_pageOrigin;
    SetWindowPos(page, HWND_TOP, origin.x, origin.y, 0, 0, SWP_NOSIZE);
}

std::uint8_t* PageStore() { return g_pageStore.get(); }
void FreePageStore() { g_pageStore.reset(); }

}  // namespace vk
