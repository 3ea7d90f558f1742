// The Teams page: moves the current team's record into its controls and
// every user's edit back at once. Which values a control takes, the driver
// exchange and the scroll rules are the core's (teamdata/teams_page.h).
#include "teamdata/ui/teams_page.h"

#include <new>
#include <string>

#include "carset/history.h"
#include "game/game_folder.h"
#include "game/patch_run.h"
#include "game/team_tables.h"
#include "resource_ids.h"
#include "teamdata/team_data_files.h"
#include "teamdata/teams_page.h"
#include "velkora_strings.h"
#include "win32/boxes.h"
#include "win32/controls.h"
#include "win32/screen.h"

namespace vk {

namespace {

// Shows the current team's record in the page's controls and writes each edit straight back to it.
// Nothing of the record is copied into the page; every handler looks up the current team anew.
// Fill brings the controls in line with the record, and commands and scroll messages pass through
// Command and Scrolled to a handler that stores the value, refreshes what depends on it and then
// marks the step. filling_ keeps the page's own filling from being taken for edits, while lists_
// follows each drop-down through its notices. Import and load replace the data and leave the
// refilling to the host.
class TeamsPage : public Page {
public:
    using Page::Page;

protected:
    // Does the work that depends on no team. Text limits are one below the field capacities, which
    // leaves room for the terminating zero. The car number lists are filled just here, as their
    // entries are the same for every team; Fill merely selects in them.
    void OnSetup() override {
        HWND page = Window();
        LimitText(page, IDC_TEAMS_TEAM_NAME, kTeamNameCapacity - 1);
        LimitText(page, IDC_TEAMS_ENGINE_NAME, kEngineNameCapacity - 1);
        LimitText(page, IDC_TEAMS_DRIVER_NAME_1, kDriverNameCapacity - 1);
        LimitText(page, IDC_TEAMS_DRIVER_NAME_2, kDriverNameCapacity - 1);
        for (const TeamsScrollBar& bar : kTeamsScrollBars)
            SetScrollRange(GetDlgItem(page, bar.id), SB_CTL, bar.minimum, bar.maximum, FALSE);
        FillGuard guard(filling_);
        FillNumberLists(page);
    }
    // Clears the notice state of the four lists first, so that a drop-down left half finished does
    // not influence the next one.
    void OnOpen() override {
        for (DropListState& state : lists_) state = DropListState{};
        Fill(Window());
        EnableGameButtons(Window());
    }
    void OnTeamChanged() override { Fill(Window()); }
    void OnCarSetReloaded() override { Fill(Window()); }
    void OnGameFolderChanged() override { EnableGameButtons(Window()); }
    bool OnCommand(int id, int code, HWND) override {
        Command(Window(), id, code);
        return true;
    }
    bool OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR&) override {
        switch (message) {
        case WM_HSCROLL:
            // A zero lParam means that the message comes from a window's own scroll bar and not
            // from a control, so there is no bar to look up.
            if (lParam) Scrolled(Window(), reinterpret_cast<HWND>(lParam), wParam);
            return true;
        case WM_PAINT:
            PaintFrames(Window(), wParam);
            return true;
        default:
            return false;
        }
    }

private:
    TeamRecord& CurrentTeam() const { return carSet_.teams[carSet_.currentTeam]; }

    // Depends on the current team and the slot alone, not on who drives there: after an exchange
    // the slot keeps its place and has a new driver.
    int CurrentPlace(int slot) const { return DriverPlace(carSet_.currentTeam, slot); }

    void ShowBar(HWND page, const TeamsScrollBar& bar, int value) {
        HWND scrollBar = Control(page, bar.id);
        // The position is set just when it differs, which spares a redraw. The label is shown in
        // either case, because moving the bar does not touch it.
        if (GetScrollPos(scrollBar, SB_CTL) != value) SetScrollPos(scrollBar, SB_CTL, value, TRUE);
        ShowText(page, bar.labelId, TeamsScrollLabel(bar, value));
    }

    // Both ends of the id range are included. Fill asks for 700 to 702 and leaves 703 to 710 to
    // ShowDrivers, so that a driver exchange can refresh its bars without the team's.
    void ShowBars(HWND page, int firstId, int lastId) {
        const TeamRecord& team = CurrentTeam();
        for (const TeamsScrollBar& bar : kTeamsScrollBars)
            if (bar.id >= firstId && bar.id <= lastId) ShowBar(page, bar, TeamsScrollValue(team, bar.id));
    }

    void SelectNumbers(HWND page) {
        const TeamRecord& team = CurrentTeam();
        // The stored car number serves directly as the list index, because FillNumberLists adds
        // the entries in ascending order from 0: a stored 5 selects the entry made by
        // CarNumberEntry(5). CB_SETCURSEL sends no CBN_SELCHANGE, so this cannot start another
        // choice.
        for (int slot = 0; slot < 2; ++slot)
            SendDlgItemMessageA(page, IDC_TEAMS_NUMBER_LIST_1 + slot, CB_SETCURSEL, team.carNumber[slot], 0);
    }

    void FillNumberLists(HWND page) {
        for (int slot = 0; slot < 2; ++slot) {
            HWND list = GetDlgItem(page, IDC_TEAMS_NUMBER_LIST_1 + slot);
            SendMessageA(list, CB_RESETCONTENT, 0, 0);
            for (int n = 0; n < kCarNumberCount; ++n)
                SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(CarNumberEntry(n).c_str()));
        }
    }

    // The 22 entries in grid order, so an entry's index is its place.
    void FillDriverLists(HWND page) {
        const CarSet& carSet = carSet_;
        for (int slot = 0; slot < 2; ++slot) {
            HWND list = GetDlgItem(page, IDC_TEAMS_DRIVER_LIST_1 + slot);
            // Redrawing is off while the list is emptied and refilled, which avoids flicker.
            SendMessageA(list, WM_SETREDRAW, FALSE, 0);
            SendMessageA(list, CB_RESETCONTENT, 0, 0);
            for (int place = 0; place < kDriverPlaceCount; ++place) {
                LRESULT at = SendMessageA(list, CB_ADDSTRING, 0,
                                          reinterpret_cast<LPARAM>(DriverListEntry(carSet, place).c_str()));
                // The place also travels as item data; DriverChosen reads it from there when the
                // user picks an entry.
                SendMessageA(list, CB_SETITEMDATA, static_cast<WPARAM>(at), place);
            }
            SendMessageA(list, CB_SETCURSEL, CurrentPlace(slot), 0);
            SendMessageA(list, WM_SETREDRAW, TRUE, 0);
            // Turning redraw back on paints nothing by itself, so the list has to be invalidated
            // to show its new entries.
            InvalidateRect(list, nullptr, TRUE);
        }
    }

    void ShowDrivers(HWND page) {
        // Setting the text of an edit control sends EN_CHANGE; without the guard Command would
        // treat it as typing.
        FillGuard guard(filling_);
        const TeamRecord& team = CurrentTeam();
        for (int slot = 0; slot < 2; ++slot) {
            SetDlgItemTextA(page, IDC_TEAMS_DRIVER_NAME_1 + slot, team.driver[slot].name);
            CheckButton(page, IDC_TEAMS_SELECTED_1 + slot, team.driver[slot].selected);
        }
        ShowBars(page, 703, 710);
    }

    void Fill(HWND page) {
        FillGuard guard(filling_);
        const CarSet& carSet = carSet_;
        const TeamRecord& team = CurrentTeam();
        SetDlgItemTextA(page, IDC_TEAMS_TEAM_NAME, team.teamName);
        SetDlgItemTextA(page, IDC_TEAMS_ENGINE_NAME, team.engineName);
        ShowBars(page, 700, 702);
        // The tyre captions come from the car set's tyres, not from the team, so they are the same
        // whichever team is current.
        for (int y = 0; y < kTyreCount; ++y) ShowText(page, IDC_TEAMS_TYRE_1 + y, carSet.tyres[y].tyreName);
        // A tyreType of 1 checks the second button and any other value the first. Showing it
        // leaves the record as it is.
        CheckRadio(page, IDC_TEAMS_TYRE_1, IDC_TEAMS_TYRE_2, team.tyreType == 1 ? IDC_TEAMS_TYRE_2 : IDC_TEAMS_TYRE_1);
        SelectNumbers(page);
        FillDriverLists(page);
        ShowDrivers(page);
    }

    void EnableGameButtons(HWND page) {
        EnableWithGame(page, game_, {IDC_TEAMS_IMPORT, IDC_TEAMS_EXPORT});
    }

    // The whole team data changed: this page and the team list fill themselves again.
    void TeamDataReplaced(int stepText) {
        host_.TeamDataReplaced();
        MarkChanged(carSet_, PlainStepName(stepText, EditPage::Teams));
    }

    // --- user's edits ------------------------------------------------------------------

    // Stores an edit's text in its field when they differ; true when it did.
    bool StoreEdit(HWND page, int id, char* field, int capacity) {
        std::string text = ControlText(page, id);
        if (text == field) return false;
        CopyField(field, capacity, text.c_str());
        return true;
    }

    // Both driver name boxes share the initial step text; the team and engine cases replace it.
    // Text equal to the stored field ends here without a step.
    void EditChanged(HWND page, int id) {
        TeamRecord& team = CurrentTeam();
        bool stored = false;
        int stepText = str::StepDriverName;
        switch (id) {
        case IDC_TEAMS_TEAM_NAME:
            stored = StoreEdit(page, id, team.teamName, kTeamNameCapacity);
            stepText = str::StepTeamName;
            break;
        case IDC_TEAMS_ENGINE_NAME:
            stored = StoreEdit(page, id, team.engineName, kEngineNameCapacity);
            stepText = str::StepEngineName;
            break;
        case IDC_TEAMS_DRIVER_NAME_1:
        case IDC_TEAMS_DRIVER_NAME_2:
            stored = StoreEdit(page, id, team.driver[id - IDC_TEAMS_DRIVER_NAME_1].name, kDriverNameCapacity);
            // The driver list entries are built from the car set, so a new name needs them rebuilt
            // in both lists.
            if (stored) FillDriverLists(page);
            break;
        default:
            return;
        }
        if (!stored) return;
        if (id == IDC_TEAMS_TEAM_NAME || id == IDC_TEAMS_ENGINE_NAME) host_.TeamNamesChanged();
        // The keystrokes in one box make one step, until it loses the focus.
        MarkChanged(carSet_, PlainStepName(stepText, EditPage::Teams, stepText * 1024 + id % 1024));
    }

    // Notices that play no part in a choice, such as focus changes, become Other.
    static ListNotice NoticeOf(int code) {
        switch (code) {
        case CBN_DROPDOWN: return ListNotice::DropDown;
        case CBN_SELCHANGE: return ListNotice::SelectionChange;
        case CBN_SELENDOK: return ListNotice::SelectionOk;
        case CBN_SELENDCANCEL: return ListNotice::SelectionCancel;
        case CBN_CLOSEUP: return ListNotice::CloseUp;
        default: return ListNotice::Other;
        }
    }

    // The lists are rebuilt even when nothing was exchanged, which puts the selection back on the
    // slot's own place. If the slot has place 4 and the user picks place 9, the list ends up on
    // entry 4 again, which after an exchange shows the driver now there.
    void DriverChosen(HWND page, int slot) {
        HWND list = GetDlgItem(page, IDC_TEAMS_DRIVER_LIST_1 + slot);
        LRESULT at = SendMessageA(list, CB_GETCURSEL, 0, 0);
        if (at == CB_ERR) return;
        int place = static_cast<int>(SendMessageA(list, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
        CarSet& carSet = carSet_;
        bool exchanged = ExchangeDrivers(carSet, CurrentPlace(slot), place);
        FillDriverLists(page);
        if (!exchanged) return;
        ShowDrivers(page);
        MarkChanged(carSet, PlainStepName(str::StepDriverExchange, EditPage::Teams));
    }

    void NumberChosen(HWND page, int slot) {
        LRESULT at = SendDlgItemMessageA(page, IDC_TEAMS_NUMBER_LIST_1 + slot, CB_GETCURSEL, 0, 0);
        bool stored = at != CB_ERR && ChooseCarNumber(CurrentTeam(), slot, static_cast<int>(at));
        if (stored) FillDriverLists(page);
        // Reselects both lists from the record whether or not the number was taken, so a refused
        // choice does not stay on show.
        SelectNumbers(page);
        if (stored) MarkChanged(carSet_, PlainStepName(str::StepCarNumber, EditPage::Teams));
    }

    void ListNotified(HWND page, int id, int code) {
        int index = id - IDC_TEAMS_DRIVER_LIST_1;  // 0, 1 drivers; 2, 3 numbers
        // The state advances before filling_ is looked at, so it sees the notices that filling
        // causes too. Command therefore passes list notices here ahead of its own filling_ test.
        ListReaction reaction = ReactToListNotice(lists_[index], NoticeOf(code));
        if (filling_ || reaction == ListReaction::None) return;
        // With ids 400 to 403, 401 gives index 1, the driver list of slot 1, and 402 gives index
        // 2, the number list of slot 0. The four ids must stay consecutive and in this order.
        bool driver = index < 2;
        int slot = index % 2;
        // Restoring puts the selection back to what the record holds; nothing is stored and no
        // step is made.
        if (reaction == ListReaction::Restore) {
            if (driver)
                SendDlgItemMessageA(page, id, CB_SETCURSEL, CurrentPlace(slot), 0);
            else
                SelectNumbers(page);
            return;
        }
        if (driver)
            DriverChosen(page, slot);
        else
            NumberChosen(page, slot);
    }

    void SelectedClicked(HWND page, int slot) {
        CurrentTeam().driver[slot].selected = IsDlgButtonChecked(page, IDC_TEAMS_SELECTED_1 + slot) == BST_CHECKED;
        FillDriverLists(page);
        MarkChanged(carSet_, PlainStepName(str::StepSelectedDriver, EditPage::Teams));
    }

    void TyreClicked(HWND page) {
        // Both radio buttons lead here, and the second one's state alone decides the value.
        // Clicking the button already chosen finds the value unchanged and makes no step.
        std::int16_t value = IsDlgButtonChecked(page, IDC_TEAMS_TYRE_2) == BST_CHECKED ? 1 : 0;
        TeamRecord& team = CurrentTeam();
        if (team.tyreType == value) return;
        team.tyreType = value;
        MarkChanged(carSet_, PlainStepName(str::StepTyreType, EditPage::Teams));
    }

    static ScrollRequest RequestOf(int code) {
        switch (code) {
        case SB_LINELEFT: return ScrollRequest::LineLeft;
        case SB_LINERIGHT: return ScrollRequest::LineRight;
        case SB_PAGELEFT: return ScrollRequest::PageLeft;
        case SB_PAGERIGHT: return ScrollRequest::PageRight;
        // Tracking counts the same as the final thumb position, so the record and label follow
        // while the thumb is still being dragged.
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: return ScrollRequest::Thumb;
        case SB_LEFT: return ScrollRequest::Leftmost;
        case SB_RIGHT: return ScrollRequest::Rightmost;
        default: return ScrollRequest::Other;
        }
    }

    void Scrolled(HWND page, HWND barWindow, WPARAM wParam) {
        const TeamsScrollBar* bar = TeamsScrollBarOf(GetDlgCtrlID(barWindow));
        if (!bar) return;
        std::int16_t* field = TeamsScrollField(CurrentTeam(), bar->id);
        int position = 0;
        if (!TeamsScrollTarget(*bar, *field, RequestOf(LOWORD(wParam)), ThumbPositionOf(HIWORD(wParam)), position)) return;
        SetScrollPos(barWindow, SB_CTL, position, TRUE);
        // Windows limits the position to the bar's range, so the value is read back before it is
        // stored: with a maximum of 100, a requested 130 is stored and labelled as 100.
        int value = GetScrollPos(barWindow, SB_CTL);
        *field = static_cast<std::int16_t>(value);
        SetDlgItemTextA(page, bar->labelId, TeamsScrollLabel(*bar, value).c_str());
        // The last argument keys the merging of steps per bar. If the step text were 5, bar 703
        // would give 5 * 1024 + 703 = 5823 and bar 704 would give 5824, so moves of different bars
        // have different keys.
        MarkChanged(carSet_, PlainStepName(str::StepTeamsValue, EditPage::Teams, str::StepTeamsValue * 1024 + bar->id % 1024));
    }

    // --- the four buttons -------------------------------------------------------------

    void ImportTeamData() {
        if (!ReadTeamTables(carSet_, game_, kTablesTeamsPage).ok()) {
            ErrorBox(Owner(), str::FailedToReadGameFiles);
            return;
        }
        TeamDataReplaced(str::StepImportTeamData);
    }

    // A failure names the game file that stopped it, beside the message.
    void ExportTeamData() {
        FileFailure failure;
        // The lambda does the writing and returns kNoMessage on success; the failure details are
        // used only when a message comes back.
        MessageId failed = PatchNamingFile(game_.folder, str::FailedToPatchGameFiles, failure, [this] {
            return WriteTeamTables(carSet_, game_, kTablesTeamsPage).ok() ? kNoMessage
                                                                         : MessageId(str::FailedToPatchGameFiles);
        });
        if (!failed.ok())
            ErrorBox(Owner(), MessageId(), FileFailureMessage(StringText(failed.id), failure).c_str());
        else
            InfoBox(Owner(), str::FilePatchedSuccessfully);
    }

    void SaveTeamData() {
        std::string path;
        HWND owner = Owner();
        // Cancelling the chooser ends the save without a message. A successful save is silent as
        // well, unlike an export.
        if (!SaveFileChooserReplacing(owner, str::SaveTeamDataAsTitle, str::PerformanceTextFilter, str::ExtTxt, path))
            return;
        if (MessageId failed = SaveTeamDataFile(carSet_, path); !failed.ok()) ErrorBox(owner, failed);
    }

    void LoadTeamData() {
        std::string path;
        HWND owner = Owner();
        if (!OpenFileChooser(owner, str::LoadTeamDataTitle, str::TeamDataFilter, path)) return;
        if (MessageId failed = LoadTeamDataFile(carSet_, path); !failed.ok()) {
            ErrorBox(owner, failed);
            return;
        }
        TeamDataReplaced(str::StepLoadTeamData);
    }

    void Command(HWND page, int id, int code) {
        if (id >= IDC_TEAMS_DRIVER_LIST_1 && id <= IDC_TEAMS_NUMBER_LIST_2) {
            ListNotified(page, id, code);
            return;
        }
        // From here on a notification is an edit only if the page is not filling its controls.
        if (filling_) return;
        if (code == EN_CHANGE) {
            EditChanged(page, id);
            return;
        }
        if (code != BN_CLICKED) return;
        switch (id) {
        case IDC_TEAMS_SELECTED_1:
        case IDC_TEAMS_SELECTED_2:
            SelectedClicked(page, id - IDC_TEAMS_SELECTED_1);
            break;
        case IDC_TEAMS_TYRE_1:
        case IDC_TEAMS_TYRE_2:
            TyreClicked(page);
            break;
        case IDC_TEAMS_IMPORT:
            ImportTeamData();
            break;
        case IDC_TEAMS_EXPORT:
            ExportTeamData();
            break;
        case IDC_TEAMS_SAVE_AS:
            SaveTeamData();
            break;
        case IDC_TEAMS_LOAD:
            LoadTeamData();
            break;
        default:
            break;
        }
    }

    // A sunken frame 2 pixels outside each scroll bar.
    static void PaintFrames(HWND page, WPARAM given) {
        PaintDc paint(page, given);
        HDC dc = paint.Dc();
        HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        HGDIOBJ old = SelectObject(dc, shadow);
        for (const TeamsScrollBar& bar : kTeamsScrollBars) {
            RECT r;
            GetWindowRect(GetDlgItem(page, bar.id), &r);
            // Converts the rectangle from screen to page coordinates, taking its two corners as
            // two points.
            MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
            // A bar from x 10 to 110 grows to 8 to 112. The right and bottom edges are exclusive,
            // so the right line is drawn at 111.
            InflateRect(&r, 2, 2);
            SelectObject(dc, shadow);
            MoveToEx(dc, r.left, r.bottom - 1, nullptr);
            LineTo(dc, r.left, r.top);
            LineTo(dc, r.right - 1, r.top);
            // Changing the pen keeps the current position, so the light lines go on from the top
            // right corner where the shadow ended: down the right side, then back along the
            // bottom.
            SelectObject(dc, light);
            LineTo(dc, r.right - 1, r.bottom - 1);
            LineTo(dc, r.left, r.bottom - 1);
        }
        // The pens must be out of the device context before they are deleted, so the old one goes
        // back first.
        SelectObject(dc, old);
        DeleteObject(shadow);
        DeleteObject(light);
    }


    // Filling the controls from the record is not a user's change: the
    // notifications it causes are ignored while this is set.
    bool filling_ = false;
    // Lists 400-403 (driver lists, then car number lists).
    DropListState lists_[4];
};

}  // namespace

// Returns an empty pointer instead of throwing when there is no memory for the page object, so the
// caller has to check it.
std::unique_ptr<Page> NewTeamsPage(const PageContext& context) {
    return std::unique_ptr<Page>(new (std::nothrow) TeamsPage(context));
}

}  // namespace vk
