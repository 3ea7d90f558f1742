// The main window: toolbar, tab control with its pages, layout, title, the
// File/Options/Tools/Help commands and closing. Every page is made once,
// hidden, and then shown and hidden with its tab; a tab change is drawn in
// one piece, the new tab selected and the new page whole.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cstring>
#include <memory>
#include <string>

#include "carset/carset_file.h"
#include "game/game_folder.h"
#include "game/ui/configuration_dialog.h"
#include "pages/ui/picture_actions.h"
#include "platform/filehelpers.h"
#include "platform/files.h"
#include "resource_ids.h"
#include "shell/help_manual.h"
#include "shell/recent_menu.h"
#include "shell/save_report.h"
#include "shell/shell.h"
#include "velkora_strings.h"
#include "win32/boxes.h"
#include "win32/controls.h"
#include "win32/page.h"
#include "win32/screen.h"

namespace vk {

namespace {

constexpr int kToolbarId = 1101;
// The pages the first screen does not show are made one by one on this
// timer after it is up; its messages come after the user's input.
constexpr UINT_PTR kBuildPagesTimer = 0x5047;

// --- toolbar -----------------------------------------------------------------

// The toolbar picture with its magenta replaced by the button face.
HBITMAP LoadToolbarBitmap(int id) {
    // LR_CREATEDIBSECTION keeps the pixels in memory that can be edited directly.
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(ProgramInstance(), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap) return nullptr;
    DIBSECTION dib{};
    // A picture that is not 24 bits per pixel is returned with its colours unchanged.
    if (GetObjectA(bitmap, sizeof dib, &dib) == sizeof dib && dib.dsBm.bmBitsPixel == 24 && dib.dsBm.bmBits) {
        COLORREF face = GetSysColor(COLOR_BTNFACE);
        auto* bits = static_cast<std::uint8_t*>(dib.dsBm.bmBits);
        for (int y = 0; y < dib.dsBm.bmHeight; ++y) {
            // Rows are padded, so the step is bmWidthBytes and not 3 times the width: 5 pixels
            // take 15 bytes but the row takes 16.
            std::uint8_t* row = bits + y * dib.dsBm.bmWidthBytes;
            for (int x = 0; x < dib.dsBm.bmWidth; ++x) {
                std::uint8_t* p = row + 3 * x;
                // The bytes lie in the order blue, green, red, which is also why the blue part of
                // the face colour is stored first.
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

// The two tables run in parallel, and image -1 marks a separator. Entry 4, for example, has image
// 2 and IDM_SAVE. The 12 entries are 8 buttons and 4 separators, and both toolbar makers pass
// these counts on.
void ToolbarButtons(TBBUTTON (&buttons)[12], bool hideFirstSeparators) {
    static const int kImages[12] = {-1, -1, 0, 1, 2, -1, 3, 4, 5, -1, 6, 7};
    static const int kCommands[12] = {0, 0, IDM_NEW, IDM_OPEN, IDM_SAVE, 0, IDM_IMPORT, IDM_EXPORT, IDM_LAUNCH, 0,
                                      IDM_HELP_TOPICS, IDM_EXIT};
    for (int i = 0; i < 12; ++i) {
        TBBUTTON& b = buttons[i];
        std::memset(&b, 0, sizeof b);
        if (kImages[i] < 0) {
            b.fsStyle = TBSTYLE_SEP;
            // The two leading separators indent the plain toolbar; in the rebar they are hidden.
            b.fsState = (hideFirstSeparators && i < 2) ? TBSTATE_HIDDEN : 0;
        } else {
            b.iBitmap = kImages[i];
            b.idCommand = kCommands[i];
            b.fsState = TBSTATE_ENABLED;
            b.fsStyle = TBSTYLE_BUTTON;
        }
    }
}

// The toolbar in a rebar band when the common controls offer one, else a
// plain toolbar above an etched line.
class Toolbar {
public:
    ~Toolbar() { Destroy(); }
    void Create(HWND main) {
        main_ = main;
        RECT client;
        GetClientRect(main, &client);
        if (CreateRebar(client.right)) return;
        if (CreatePlain(client.right)) return;
        ErrorBox(main, str::ToolbarCreationFailed);
    }
    void Destroy() {
        if (toolbar_) DestroyWindow(toolbar_);
        if (rebar_) DestroyWindow(rebar_);
        if (bitmap_) DeleteObject(bitmap_);
        toolbar_ = rebar_ = nullptr;
        bitmap_ = nullptr;
    }
    HWND Window() const { return toolbar_; }
    int Band() const {
        int band = 0;
        RECT r;
        if (rebar_ && GetWindowRect(rebar_, &r)) band = r.bottom - r.top;
        if (toolbar_ && GetWindowRect(toolbar_, &r) && r.bottom - r.top > band) band = r.bottom - r.top;
        return band;
    }

private:
    bool CreateRebar(int clientWidth) {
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

        rebar_ = CreateWindowExA(WS_EX_TOOLWINDOW, StringText(str::RebarClassName), nullptr,
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | RBS_VARHEIGHT |
                                     RBS_BANDBORDERS | CCS_NODIVIDER,
                                 0, 0, clientWidth, 30, main_, nullptr, ProgramInstance(), nullptr);
        if (!rebar_) return false;
        bitmap_ = LoadToolbarBitmap(IDB_TOOLBAR_LARGE);
        toolbar_ = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr,
                                   WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER |
                                       CCS_NORESIZE | CCS_NOPARENTALIGN,
                                   0, 0, 0, 0, rebar_, reinterpret_cast<HMENU>(kToolbarId), ProgramInstance(),
                                   nullptr);
        if (!toolbar_ || !bitmap_) {
            Destroy();
            return false;
        }
        SendMessageA(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        SendMessageA(toolbar_, TB_SETBITMAPSIZE, 0, MAKELPARAM(24, 22));
        SendMessageA(toolbar_, TB_SETBUTTONSIZE, 0, MAKELPARAM(24 + 7, 24 + 6));
        TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(bitmap_)};
        SendMessageA(toolbar_, TB_ADDBITMAP, 8, reinterpret_cast<LPARAM>(&add));
        TBBUTTON buttons[12];
        ToolbarButtons(buttons, true);
        SendMessageA(toolbar_, TB_ADDBUTTONSA, 12, reinterpret_cast<LPARAM>(buttons));
        SendMessageA(toolbar_, TB_AUTOSIZE, 0, 0);

        REBARBANDINFOA band{};
        band.cbSize = sizeof band;
        band.fMask = RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_STYLE | RBBIM_COLORS;
        band.fStyle = RBBS_GRIPPERALWAYS | RBBS_CHILDEDGE;
        band.clrFore = GetSysColor(COLOR_BTNTEXT);
        band.clrBack = GetSysColor(COLOR_BTNFACE);
        band.hwndChild = toolbar_;
        band.cxMinChild = clientWidth / 2;
        band.cyMinChild = 30;
        if (!SendMessageA(rebar_, RB_INSERTBANDA, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band))) {
            Destroy();
            return false;
        }
        ShowWindow(GetDlgItem(main_, IDC_MAIN_ETCHED_LINE), SW_HIDE);
        return true;
    }

    bool CreatePlain(int clientWidth) {
        bitmap_ = LoadToolbarBitmap(IDB_TOOLBAR_SMALL);
        if (!bitmap_) return false;
        TBBUTTON buttons[12];
        ToolbarButtons(buttons, false);
        toolbar_ = CreateToolbarEx(main_, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, kToolbarId, 8, nullptr,
                                   reinterpret_cast<UINT_PTR>(bitmap_), buttons, 12, 16, 16, 16, 16, sizeof(TBBUTTON));
        if (!toolbar_) {
            Destroy();
            return false;
        }
        RECT r;
        GetWindowRect(toolbar_, &r);
        SetWindowPos(GetDlgItem(main_, IDC_MAIN_ETCHED_LINE), nullptr, 0, r.bottom - r.top, clientWidth, 2,
                     SWP_NOZORDER | SWP_SHOWWINDOW);
        return true;
    }

    HWND main_ = nullptr;
    HWND rebar_ = nullptr;
    HWND toolbar_ = nullptr;
    HBITMAP bitmap_ = nullptr;
};

void ToolTipText(const NMHDR& header) {
    static char text[80];
    UINT command = static_cast<UINT>(header.idFrom);
    if (header.code == TTN_GETDISPINFOA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(const_cast<NMHDR*>(&header));
        if (info->uFlags & TTF_IDISHWND) command = GetDlgCtrlID(reinterpret_cast<HWND>(header.idFrom));
        LoadStringA(ProgramInstance(), command, text, sizeof text);
        info->lpszText = text;
    } else if (header.code == TTN_GETDISPINFOW) {
        static wchar_t wide[80];
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(const_cast<NMHDR*>(&header));
        LoadStringW(ProgramInstance(), command, wide, 80);
        info->lpszText = wide;
    }
}

SIZE ClientSize(HWND window) {
    RECT r{};
    GetClientRect(window, &r);
    return SIZE{r.right, r.bottom};
}

SaveChangesAnswer SaveChangesQuestion(HWND owner, const CarSet& carSet, bool withCancel) {
    int answer = QuestionBox(owner, SaveChangesText(carSet.fileVersion, carSet.fileName), SaveQuestionCaption(),
                             withCancel ? MB_YESNOCANCEL : MB_YESNO);
    if (answer == IDYES) return SaveChangesAnswer::Yes;
    if (answer == IDNO) return SaveChangesAnswer::No;
    return SaveChangesAnswer::Cancel;
}

// --- the main window ---------------------------------------------------------------

class MainWindowDialog : public Dialog, public PageHost {
public:
    HWND TeamList() const { return teamList_; }
    Page* OpenPage() const { return pages_[pageIndex_] && pages_[pageIndex_]->IsOpen() ? pages_[pageIndex_].get() : nullptr; }
    PixelPoint TeamListOrigin() const { return teamListOrigin_; }
    PixelPoint PageOrigin() const { return pageOrigin_; }
    bool OpenPageIsWide() const { return TabPageAt(pageIndex_).wide; }
    int OpenPageIndex() const { return pageIndex_; }
    void ShowTab(int index) {
        TabCtrl_SetCurSel(Tabs(), index);
        ChangeTab();
    }
    // Hidden under the status panel, shown when it goes.
    void ShowPageAndList(bool show);

    // PageHost
    HWND OwnerWindow() const override { return Window(); }
    PixelPoint PageOrigin(bool wide) const override { return wide ? teamListOrigin_ : pageOrigin_; }
    void TeamNamesChanged() override { RefreshTeamList(); }
    void TeamDataReplaced() override { ReloadAll(true); }

protected:
    bool OnInit() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(const NMHDR& header, LRESULT& result) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;
    void OnDestroy() override;

private:
    HWND Tabs() const { return Item(IDC_MAIN_TABS); }
    PageContext Context() { return PageContext{TheCarSet(), CurrentGame(), *this}; }
    bool BuildPage(int index);
    void BuildNextPage();
    void Layout();
    void ChangeTab();
    bool SaveAs();
    bool Save();
    bool MayDropChanges(bool withCancel);
    void NewCarSet();
    void OpenCarSetFile(const std::string& path);
    void OpenCommand();
    void DropFiles(HDROP drop);
    void GameCommand(int command);
    void HelpTopics();
    void Command(int id);
    void Close();

    Toolbar toolbar_;
    HWND teamList_ = nullptr;
    // The face-coloured surface over the tab control's body, under the team
    // list and the pages: what shows between them and around them is the
    // pages' own background, up to the tab control's frame.
    HWND backdrop_ = nullptr;
    std::unique_ptr<Page> pages_[kTabCount];
    // What a tab change draws, kept for the next one.
    WindowPicture pagePictures_[kTabCount];
    WindowPicture teamListPicture_;
    int pageIndex_ = 0;
    bool pageAndListShown_ = true;
    PixelPoint pageOrigin_;
    PixelPoint teamListOrigin_;
};

MainWindowDialog* g_mainWindow = nullptr;

void MainWindowDialog::Layout() {
    RECT units{0, 0, 4, 8};
    MapDialogRect(Window(), &units);
    int m = LayoutMargin(units.right);
    int band = toolbar_.Band();
    SIZE list = ClientSize(teamList_);
    // Every narrow page has the size of the first one, made or not.
    SIZE page = TemplateSize(Window(), TabPageAt(0).dialogId);
    PixelPoint display = TabDisplaySize(list.cx, list.cy, page.cx, page.cy, m);
    RECT tab{0, 0, display.x, display.y};
    TabCtrl_AdjustRect(Tabs(), TRUE, &tab);
    SetWindowPos(Tabs(), nullptr, m, band + 2, tab.right - tab.left, tab.bottom - tab.top, SWP_NOZORDER);

    RECT area;
    GetClientRect(Tabs(), &area);
    TabCtrl_AdjustRect(Tabs(), FALSE, &area);
    MainLayout layout = MainLayoutFor({area.left, area.top, area.right, area.bottom}, list.cx, m, band);
    teamListOrigin_ = layout.teamListOrigin;
    pageOrigin_ = layout.pageOrigin;
    // The backdrop reaches from the tab row to the frame's edge on the other
    // three sides, over the band that the tab control keeps inside its frame.
    RECT body;
    GetClientRect(Tabs(), &body);
    const int edge = GetSystemMetrics(SM_CXEDGE);
    body = RECT{body.left + edge, area.top, body.right - edge, body.bottom - edge};
    MapWindowPoints(Tabs(), Window(), reinterpret_cast<POINT*>(&body), 2);
    SetWindowPos(backdrop_, teamList_, body.left, body.top, body.right - body.left, body.bottom - body.top,
                 SWP_NOACTIVATE);
    MoveTo(teamList_, teamListOrigin_);
    for (const auto& p : pages_)
        if (p) p->MoveToOrigin();

    RECT tabWindow;
    GetWindowRect(Tabs(), &tabWindow);
    PixelPoint client = MainClientSize(tabWindow.right - tabWindow.left, tabWindow.bottom - tabWindow.top, m, band);
    RECT frame{0, 0, client.x, client.y};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(Window(), GWL_STYLE)), TRUE,
                       static_cast<DWORD>(GetWindowLongA(Window(), GWL_EXSTYLE)));
    int width = frame.right - frame.left;
    int height = frame.bottom - frame.top;
    SetWindowPos(Window(), nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOZORDER);
    // The menu bar may wrap at the new width; correct for it once.
    RECT actual;
    GetClientRect(Window(), &actual);
    if (actual.bottom != client.y)
        SetWindowPos(Window(), nullptr, 0, 0, width, height + client.y - actual.bottom, SWP_NOZORDER | SWP_NOMOVE);
}

// Makes the tab's page (hidden) unless it is made already.
bool MainWindowDialog::BuildPage(int index) {
    if (pages_[index]) return true;
    std::unique_ptr<Page> page = MakePage(index, Context());
    if (!page || !page->Create(Window(), TabPageAt(index).dialogId, TabPageAt(index).wide)) return false;
    pages_[index] = std::move(page);
    return true;
}

void MainWindowDialog::BuildNextPage() {
    for (int i = 0; i < kTabCount; ++i) {
        if (pages_[i]) continue;
        if (!BuildPage(i)) break;  // without memory it is tried again when its tab is chosen
        // The open tab's page is filled at once, shown or not.
        if (i == pageIndex_) pages_[i]->Open(pageAndListShown_);
        return;
    }
    KillTimer(Window(), kBuildPagesTimer);
}

void MainWindowDialog::ShowPageAndList(bool show) {
    pageAndListShown_ = show;
    if (!show) {
        ShowWindow(teamList_, SW_HIDE);
        if (Page* page = OpenPage()) ShowWindow(page->Window(), SW_HIDE);
        return;
    }
    if (!OpenPageIsWide()) ShowWindow(teamList_, SW_SHOW);
    if (!BuildPage(pageIndex_)) {
        ErrorBox(Window(), str::InsufficientMemory);
        return;
    }
    pages_[pageIndex_]->Open();
}

// The old page closed and the new one filled while it is hidden, and its
// controls drawn off the screen (see WindowPicture); then, with drawing
// held, the one hidden and the other shown, and what changed drawn at once:
// the tab row with the new tab selected, the backdrop between the team list
// and a page, the team list and the new page whole. The tab control's body
// is never drawn again after the start: under Wine it costs more than a
// hundred milliseconds whatever part of it is drawn, and the backdrop
// covers it.
void MainWindowDialog::ChangeTab() {
    int index = TabCtrl_GetCurSel(Tabs());
    if (index < 0 || index >= kTabCount || index == pageIndex_) {
        CloseStatusPanel();
        return;
    }
    if (!BuildPage(index)) {
        CloseStatusPanel();
        ErrorBox(Window(), str::InsufficientMemory);
        TabCtrl_SetCurSel(Tabs(), pageIndex_);
        return;
    }
    Page* old = pages_[pageIndex_].get();
    if (old) old->Close(false);
    pageIndex_ = index;
    Page& page = *pages_[index];
    page.Open(false);
    const bool wide = TabPageAt(index).wide;
    // The slow part of the drawing while nothing shows it.
    if (!wide) teamListPicture_.Prepare(teamList_);
    pagePictures_[index].Prepare(page.Window());
    // Under Wine what the program draws reaches the screen when it waits,
    // or at a drawing once 50 ms have passed since it last waited, which the
    // fill makes the case here. A wait that takes no time marks the moment,
    // so that the drawing below reaches the screen in one piece, and another
    // puts it there at once (elsewhere they cost nothing). They wait for no
    // message: with input in the queue (the key's release) a wait for
    // messages returns at once, without marking anything.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, 0);
    SendMessageA(Window(), WM_SETREDRAW, FALSE, 0);
    if (old) ShowWindow(old->Window(), SW_HIDE);
    CloseStatusPanel();  // shows the team list and the new page when it was up
    ShowWindow(teamList_, wide ? SW_HIDE : SW_SHOWNA);
    ShowWindow(page.Window(), SW_SHOWNA);
    SendMessageA(Window(), WM_SETREDRAW, TRUE, 0);
    // What the hidden windows left for the main window to paint lies under
    // the backdrop, the team list and the page, all drawn below; painted
    // later it would erase them, and they would be drawn a second time.
    RECT body;
    GetWindowRect(backdrop_, &body);
    MapWindowPoints(nullptr, Window(), reinterpret_cast<POINT*>(&body), 2);
    RedrawWindow(Window(), &body, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
    RECT row;
    GetClientRect(Tabs(), &row);
    RECT display = row;
    TabCtrl_AdjustRect(Tabs(), FALSE, &display);
    row.bottom = display.top;
    RedrawWindow(Tabs(), &row, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RedrawWindow(backdrop_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (!wide) teamListPicture_.Show(teamList_);
    pagePictures_[index].Show(page.Window());
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, 0);
}

// --- commands --------------------------------------------------------------------

bool MainWindowDialog::SaveAs() {
    std::string path;
    if (!SaveFileChooserReplacing(Window(), str::SaveCarSetAsTitle, str::CarSetSaveFilter, str::ExtRv3, path))
        return false;
    // The message says what failed: the file, the game's graphics, or the
    // car set's own damaged image data.
    if (MessageId failed = SaveCarSet(TheCarSet(), path); !failed.ok()) {
        ErrorBox(Window(), failed);
        return false;
    }
    NoteRecentCarSet(path);
    ReloadAll();
    return true;
}

bool MainWindowDialog::Save() {
    CarSet& carSet = TheCarSet();
    if (SaveNeedsChooser(carSet.fileVersion)) return SaveAs();
    if (MessageId failed = SaveCarSet(carSet, carSet.fileName); !failed.ok()) {
        ErrorBox(Window(), failed);
        return false;
    }
    NoteRecentCarSet(carSet.fileName);
    ReloadAll();
    return true;
}

// The save-changes question before New, Open and closing.
bool MainWindowDialog::MayDropChanges(bool withCancel) {
    if (!TheCarSet().changed) return true;
    SaveChangesAnswer answer = SaveChangesQuestion(Window(), TheCarSet(), withCancel);
    bool saved = answer == SaveChangesAnswer::Yes && Save();
    return CommandGoesOn(answer, saved);
}

void MainWindowDialog::NewCarSet() {
    if (!MayDropChanges(true)) return;
    ResetCarSet(TheCarSet());
    ReloadAll();
}

// Opens the chosen or dropped file in place of the current set, which is
// left as it was when the file cannot be opened.
void MainWindowDialog::OpenCarSetFile(const std::string& path) {
    CarSet& carSet = TheCarSet();
    MessageId error = OpenCarSet(carSet, path);
    if (!error.ok()) {
        ErrorBox(Window(), error);
        return;
    }
    NoteRecentCarSet(path);
    ReloadAll();
    if (ShowInfoAfterOpen(carSet.info.infoPresent, ProgramSettings().showInfo)) InfoTextCommand(Window(), true);
}

void MainWindowDialog::OpenCommand() {
    if (!MayDropChanges(true)) return;
    std::string path;
    if (!OpenFileChooser(Window(), str::OpenCarSetTitle, str::CarSetFilter, path)) return;
    OpenCarSetFile(path);
}

// A file dropped on the main window or any window inside it.
void MainWindowDialog::DropFiles(HDROP drop) {
    // While a dialog or a long operation holds the program, a drop is ignored
    // as a click would be.
    if (!IsWindowEnabled(Window())) {
        DragFinish(drop);
        return;
    }
    if (DropPictureOnPreview(Window(), OpenPageWindow(), drop)) return;
    // In UTF-16, so that a name outside the code page is refused rather
    // than taken for the look-alike the ANSI call would give.
    UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    std::wstring wide(length, L'\0');
    if (length > 0) DragQueryFileW(drop, 0, &wide[0], length + 1);
    DragFinish(drop);
    if (wide.empty()) return;
    std::string path;
    if (!PathFromWide(wide.c_str(), path)) {
        RefuseName(Window(), wide.c_str());
        return;
    }
    if (MessageId refusal = DroppedFileRefusal(path); !refusal.ok()) {
        ErrorBox(Window(), refusal);
        return;
    }
    if (!MayDropChanges(true)) return;
    OpenCarSetFile(path);
}

void MainWindowDialog::GameCommand(int command) {
    if (ImportExportGate(CurrentGame().exeVersion) == GameGate::OpenConfiguration) {
        PostMessageA(Window(), WM_COMMAND, IDM_CONFIGURATION, 0);
        return;
    }
    if (command == IDM_IMPORT) ImportFromGameCommand(Window());
    if (command == IDM_EXPORT) ExportToGameCommand(Window());
}

void MainWindowDialog::HelpTopics() { OpenManual(Window()); }

void MainWindowDialog::Command(int id) {
    switch (id) {
    case IDM_UNDO:
    case IDM_REDO:
        EditMenuCommand(id);
        break;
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
        if (LaunchGate(CurrentGame().exeVersion) == GameGate::Run && !LaunchGame(CurrentGame()))
            ErrorBox(Window(), str::FailedToLaunchGame);
        break;
    case IDM_ABOUT:
        CloseStatusPanel();
        ShowAbout(Window());
        break;
    case IDM_HELP_TOPICS:
        HelpTopics();
        break;
    case IDM_SAVE_REPORT:
        SaveReportCommand(Window(), TheCarSet());
        break;
    case IDM_EXIT:
        PostMessageA(Window(), WM_CLOSE, 0, 0);
        break;
    case IDM_DISCLAIMER:
        ShowDisclaimer(Window());
        break;
    case IDM_CONFIGURATION:
        ConfigurationCommand(Window());
        break;
    case IDM_ABOUT_CAR_SET:
        InfoTextCommand(Window(), false);
        break;
    case IDM_EDIT_INFO:
        EditInfoCommand(Window());
        break;
    case IDM_AIDS_EDITOR:
        AidsEditorCommand(Window());
        break;
    case IDM_CAMERA_EDITOR:
        CameraEditorCommand(Window());
        break;
    case IDM_DAMAGE_EDITOR:
        DamageEditorCommand(Window());
        break;
    default:
        if (IsRecentCommand(id) && MayDropChanges(true)) {
            std::string path;
            if (TakeRecentCarSet(Window(), id, path)) OpenCarSetFile(path);
        }
        break;
    }
}

void MainWindowDialog::Close() {
    if (!MayDropChanges(true)) return;
    toolbar_.Destroy();
    DestroyWindow(Window());
}

bool MainWindowDialog::OnInit() {
    g_mainWindow = this;

    SendMessageA(Window(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ProgramIcon()));
    SendMessageA(Window(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ProgramIcon()));
    RefreshTitle();
    toolbar_.Create(Window());
    backdrop_ = CreateWindowExA(0, WC_STATICA, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, Window(),
                                nullptr, ProgramInstance(), nullptr);
    teamList_ = CreateTeamList(Window());
    pageIndex_ = 0;
    for (int i = 0; i < kTabCount; ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(StringText(TabPageAt(i).labelId));
        TabCtrl_InsertItem(Tabs(), i, &item);
    }
    Layout();
    toolbar_.Destroy();
    toolbar_.Create(Window());
    DragAcceptFiles(Window(), TRUE);
    ShowRecentInMenu(Window());
    SetFocus(Tabs());
    return false;
}

bool MainWindowDialog::OnCommand(int id, int, HWND control) {
    if (!control || control == toolbar_.Window()) Command(id);
    return true;
}

bool MainWindowDialog::OnNotify(const NMHDR& header, LRESULT&) {
    if (header.idFrom == IDC_MAIN_TABS && header.code == TCN_SELCHANGE)
        ChangeTab();
    else if (header.code == TTN_GETDISPINFOA || header.code == TTN_GETDISPINFOW)
        ToolTipText(header);
    return true;
}

bool MainWindowDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR&) {
    switch (message) {
    case WM_TIMER:
        if (wParam != kBuildPagesTimer) return false;
        BuildNextPage();
        return true;
    case WM_SYSCOLORCHANGE:
        toolbar_.Destroy();
        toolbar_.Create(Window());
        for (const auto& p : pages_)
            if (p) SendMessageA(p->Window(), WM_SYSCOLORCHANGE, wParam, lParam);
        return true;
    case WM_DROPFILES:
        DropFiles(reinterpret_cast<HDROP>(wParam));
        return true;
    case WM_CONTEXTMENU:
        return PictureContextMenu(Window(), OpenPageWindow(), TheCarSet(), lParam);
    case WM_CLOSE:
        Close();
        return true;
    case WM_QUERYENDSESSION:
        SetWindowLongPtrA(Window(), DWLP_MSGRESULT, MayDropChanges(true) ? TRUE : FALSE);
        return true;
    case WM_ENDSESSION:
        if (wParam) {
            toolbar_.Destroy();
            DestroyWindow(Window());
        }
        return true;
    case kGameFolderChanged:
    case kCarSetReloaded:
        return true;
    default:
        return false;
    }
}

void MainWindowDialog::OnDestroy() {
    g_mainWindow = nullptr;  // nothing is shown or built any more
    KillTimer(Window(), kBuildPagesTimer);
    if (Page* page = OpenPage()) page->Close();
    for (auto& p : pages_) p.reset();
    if (teamList_) DestroyWindow(teamList_);
    teamList_ = nullptr;
    CloseStatusPanel();
    toolbar_.Destroy();
    RunShutdown();
}

}  // namespace

HWND CreateMainWindow() {
    static MainWindowDialog main;
    return main.CreateHidden(nullptr, IDD_MAIN_WINDOW) ? main.Window() : nullptr;
}

HWND MainWindow() { return g_mainWindow ? g_mainWindow->Window() : nullptr; }
HWND TeamListWindow() { return g_mainWindow ? g_mainWindow->TeamList() : nullptr; }
HWND OpenPageWindow() {
    Page* page = g_mainWindow ? g_mainWindow->OpenPage() : nullptr;
    return page ? page->Window() : nullptr;
}
PixelPoint PageOrigin() { return g_mainWindow ? g_mainWindow->PageOrigin() : PixelPoint{}; }
PixelPoint TeamListOrigin() { return g_mainWindow ? g_mainWindow->TeamListOrigin() : PixelPoint{}; }
bool OpenPageIsWide() { return g_mainWindow && g_mainWindow->OpenPageIsWide(); }

void ShowPageAndTeamList(bool show) {
    if (g_mainWindow) g_mainWindow->ShowPageAndList(show);
}

void BuildPagesLater() {
    if (HWND main = MainWindow()) SetTimer(main, kBuildPagesTimer, 1, nullptr);
}

void RefreshTitle() {
    HWND main = MainWindow();
    if (!main) return;
    const CarSet& carSet = TheCarSet();
    HICON icon = MainWindowIconId(carSet.fileVersion) == IDI_CARSET ? CarSetIcon() : ProgramIcon();
    SendMessageA(main, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageA(main, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    std::string title = MainWindowTitle(carSet.fileVersion, carSet.fileName, carSet.changed);
    if (title != WindowText(main)) SetWindowTextA(main, title.c_str());
    HMENU menu = GetMenu(main);
    EnableMenuItem(menu, IDM_SAVE, MF_BYCOMMAND | (SaveMenuEnabled(carSet.fileVersion) ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, IDM_ABOUT_CAR_SET,
                   MF_BYCOMMAND | (AboutCarSetMenuEnabled(carSet.info.infoPresent) ? MF_ENABLED : MF_GRAYED));
    RefreshEditMenu();
}

int OpenPageIndex() { return g_mainWindow ? g_mainWindow->OpenPageIndex() : 0; }

void ShowTab(int index) {
    if (g_mainWindow && index >= 0 && index < kTabCount) g_mainWindow->ShowTab(index);
}

void ReloadAll(bool later) {
    EndPictureEdit();
    for (HWND window : {TeamListWindow(), OpenPageWindow()}) {
        if (!window) continue;
        if (later)
            PostMessageA(window, kCarSetReloaded, 0, 0);
        else
            SendMessageA(window, kCarSetReloaded, 0, 0);
    }
    RefreshTitle();
}

void NotifyGameFolderChanged() {
    for (HWND window : {MainWindow(), TeamListWindow(), OpenPageWindow()})
        if (window) PostMessageA(window, kGameFolderChanged, 0, 0);
}

void TellOpenPage(UINT message, WPARAM wParam) {
    if (HWND page = OpenPageWindow()) SendMessageA(page, message, wParam, 0);
}

void RepaintProgramWindows() {
    for (HWND window : {MainWindow(), OpenPageWindow(), TeamListWindow()}) {
        if (window) {
            InvalidateRect(window, nullptr, TRUE);
            UpdateWindow(window);
        }
    }
}

}  // namespace vk
