// The Miscellaneous page's window: the player car power, the opposition
// spread with its level names and the championship points of the car set's
// MiscSettings, each group with its Import and Export to the game.
#include "game/ui/misc_page.h"

#include <cstring>
#include <new>
#include <string>

#include "carset/history.h"
#include "game/game_folder.h"
#include "game/misc_page.h"
#include "game/misc_settings.h"
#include "resource_ids.h"
#include "velkora_strings.h"
#include "win32/boxes.h"
#include "win32/controls.h"

namespace vk {

namespace {

// A settings change; the keystrokes of one box (mergeKey its id) make one step.
StepName MiscStep(int mergeKey) {
    // The multiplication leaves the low 1024 numbers for the control id: a string id of 3 and a
    // box id of 700, for example, would give 3772. Without a merge key the result stays 0.
    return PlainStepName(str::StepMiscellaneous, EditPage::Miscellaneous, mergeKey ? str::StepMiscellaneous * 1024 + mergeKey : 0);
}

// Edits the MiscSettings of the car set in place, with no copy held by the page. User input
// arrives through Command, which changes the record and calls MarkChanged with a step name; the
// Show methods go the other way, from record to controls. Those that write edit boxes must hold
// `filling_`, or the change notices they cause would come back as edits. Imports replace part of
// the record from the game, and exports write part of it there.
class MiscPage : public Page {
public:
    using Page::Page;

protected:
    void OnSetup() override {
        HWND page = Window();
        for (int i = 0; i < kPointsCount; ++i) LimitText(page, IDC_MISC_POINTS_FIRST + i, kPointsTextMax);
        // The record keeps 31 characters of a name: the box takes no more.
        for (int i = 0; i < kLevelsTextCount; ++i) LimitText(page, IDC_MISC_NAME_FIRST + i, kLevelsTextMax);
        FillLevelsList(page);
    }
    void OnOpen() override {
        // Forgets a choice left half finished when the page was last open, so that it cannot
        // complete now.
        levelsList_ = LevelsListState{};
        SendDlgItemMessageA(Window(), IDC_MISC_LEVELS_LIST, CB_SETCURSEL, 0, 0);
        ShowRecord(Window());
        EnableGameButtons(Window());
    }
    void OnCarSetReloaded() override { ShowRecord(Window()); }
    void OnGameFolderChanged() override { EnableGameButtons(Window()); }
    bool OnCommand(int id, int code, HWND) override {
        Command(Window(), id, code);
        return true;
    }

private:
    MiscSettings& Misc() const { return carSet_.misc; }

    void ShowPower(HWND page) {
        // Any stored value other than 1 shows as fixed power.
        CheckRadio(page, IDC_MISC_POWER_FIXED, IDC_MISC_POWER_TEAM,
                         Misc().playerCarPower == 1 ? IDC_MISC_POWER_TEAM : IDC_MISC_POWER_FIXED);
    }

    void ShowSpread(HWND page) {
        int spread = Misc().oppositionSpread;
        // A value outside 0 to 2 is shown as 1 but not corrected in the record: a stored 7 checks
        // the middle button and stays 7 until a button is clicked or the spread is imported.
        if (spread < 0 || spread > 2) spread = 1;
        CheckRadio(page, IDC_MISC_SPREAD_SAME, IDC_MISC_SPREAD_RANDOM, IDC_MISC_SPREAD_SAME + spread);
    }

    void ShowNames(HWND page) {
        FillGuard guard(filling_);
        for (int i = 0; i < kLevelsTextCount; ++i) ShowText(page, IDC_MISC_NAME_FIRST + i, Misc().levelsText[i]);
    }

    void ShowPoints(HWND page) {
        // Without the guard, each box filled here would record a change, because the points branch
        // of Command marks one on every EN_CHANGE.
        FillGuard guard(filling_);
        for (int i = 0; i < kPointsCount; ++i) ShowText(page, IDC_MISC_POINTS_FIRST + i, std::to_string(Misc().points[i]));
    }

    void ShowRecord(HWND page) {
        ShowPower(page);
        ShowSpread(page);
        ShowNames(page);
        ShowPoints(page);
    }

    void EnableGameButtons(HWND page) {
        EnableWithGame(page, game_, {IDC_MISC_POWER_IMPORT, IDC_MISC_POWER_EXPORT, IDC_MISC_SPREAD_IMPORT, IDC_MISC_SPREAD_EXPORT,
                              IDC_MISC_POINTS_IMPORT, IDC_MISC_POINTS_EXPORT});
    }

    void FillLevelsList(HWND page) {
        HWND list = GetDlgItem(page, IDC_MISC_LEVELS_LIST);
        for (const LevelsListEntry& entry : LevelsListEntries()) {
            LRESULT index = SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text.c_str()));
            // The value is attached at the index the list returned, which holds even if the list
            // sorts its entries. A negative index means that the entry was not added.
            if (index >= 0) SendMessageA(list, CB_SETITEMDATA, static_cast<WPARAM>(index), entry.value);
        }
        SendMessageA(list, CB_SETCURSEL, 0, 0);
    }

    void LevelsListNotice(HWND page, LevelsListEvent event) {
        // Every notice has to pass through here, even one that applies nothing, because
        // `levelsList_` follows the sequence of events to tell when a choice is complete.
        bool apply = LevelsChoiceCompleted(levelsList_, event);
        HWND list = GetDlgItem(page, IDC_MISC_LEVELS_LIST);
        LRESULT index = SendMessageA(list, CB_GETCURSEL, 0, 0);
        // Entry 0 is the resting position of the list and not a choice.
        if (apply && index != CB_ERR && index != 0) {
            int value = static_cast<int>(SendMessageA(list, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
            MiscSettings before = Misc();
            if (ApplyLevelsPick(Misc(), value)) {
                // Picking names that are already there leaves the text unchanged and so makes no
                // step.
                if (std::memcmp(before.levelsText, Misc().levelsText, sizeof before.levelsText) != 0)
                    MarkChanged(carSet_, MiscStep(0));
                ShowNames(page);
            }
        }
        // Going back to entry 0 makes the list ready for the same pick again. CB_SETCURSEL sends
        // no CBN_SELCHANGE, so this does not start another round.
        if (apply || event == LevelsListEvent::ClosedUp) SendMessageA(list, CB_SETCURSEL, 0, 0);
    }

    void NameEdited(HWND page, int id) {
        char* field = Misc().levelsText[id - IDC_MISC_NAME_FIRST];
        std::string text = ControlText(page, id);
        // The edit limit set in OnSetup holds for typing but not for text set by a program, so the
        // length is cut here too.
        if (text.size() > static_cast<std::size_t>(kLevelsTextMax)) text.resize(kLevelsTextMax);
        // A notice that leaves the name as stored must not add a step.
        if (text == field) return;
        CopyField(field, kLevelsTextCapacity, text.c_str());
        // The box id as merge key joins the keystrokes in one name, while another name starts a
        // step of its own.
        MarkChanged(carSet_, MiscStep(id));
    }

    // Reads all the points boxes into the record just before an export, so that the game gets what
    // the boxes show. It records no step.
    void TakePoints(HWND page) {
        for (int i = 0; i < kPointsCount; ++i) Misc().points[i] = ReadPointsText(ControlText(page, IDC_MISC_POINTS_FIRST + i));
    }

    void Command(HWND page, int id, int code) {
        // The edit boxes and the list are handled first, since their notice codes differ from a
        // button's; past them only BN_CLICKED counts.
        if (id >= IDC_MISC_NAME_FIRST && id < IDC_MISC_NAME_FIRST + kLevelsTextCount) {
            if (!filling_ && code == EN_CHANGE) NameEdited(page, id);
            return;
        }
        if (id >= IDC_MISC_POINTS_FIRST && id < IDC_MISC_POINTS_FIRST + kPointsCount) {
            if (filling_) return;
            std::uint8_t& points = Misc().points[id - IDC_MISC_POINTS_FIRST];
            if (code == EN_CHANGE) {
                MarkChanged(carSet_, MiscStep(id));
                points = ReadPointsText(ControlText(page, id));
            } else if (code == EN_KILLFOCUS) {
                // On leaving the box, its text is replaced by the number that was stored from it.
                // The guard keeps this rewrite from counting as an edit.
                FillGuard guard(filling_);
                ShowText(page, id, std::to_string(points));
            }
            return;
        }
        if (id == IDC_MISC_LEVELS_LIST) {
            switch (code) {
            case CBN_DROPDOWN: LevelsListNotice(page, LevelsListEvent::DroppedDown); break;
            case CBN_SELCHANGE: LevelsListNotice(page, LevelsListEvent::SelectionChanged); break;
            case CBN_SELENDCANCEL: LevelsListNotice(page, LevelsListEvent::Cancelled); break;
            case CBN_CLOSEUP: LevelsListNotice(page, LevelsListEvent::ClosedUp); break;
            case CBN_KILLFOCUS: LevelsListNotice(page, LevelsListEvent::FocusLeft); break;
            default: break;
            }
            return;
        }
        if (code != BN_CLICKED) return;
        switch (id) {
        case IDC_MISC_POWER_TEAM:
        case IDC_MISC_POWER_FIXED: {
            std::int16_t power = id == IDC_MISC_POWER_TEAM ? 1 : 0;
            // Clicking the button that is already chosen changes nothing and makes no step.
            if (Misc().playerCarPower != power) {
                Misc().playerCarPower = power;
                MarkChanged(carSet_, MiscStep(0));
            }
            break;
        }
        case IDC_MISC_SPREAD_SAME:
        case IDC_MISC_SPREAD_LEVELS:
        case IDC_MISC_SPREAD_RANDOM: {
            // The ids must run in the order same, levels, random, giving 0, 1 and 2; ShowSpread
            // relies on the same order.
            std::int16_t spread = static_cast<std::int16_t>(id - IDC_MISC_SPREAD_SAME);
            if (Misc().oppositionSpread != spread) {
                Misc().oppositionSpread = spread;
                MarkChanged(carSet_, MiscStep(0));
            }
            break;
        }
        case IDC_MISC_PRESET_F1:
        case IDC_MISC_PRESET_CART:
        case IDC_MISC_PRESET_ALL:
            ApplyPointsPreset(Misc(), id == IDC_MISC_PRESET_F1     ? PointsPreset::F1
                                      : id == IDC_MISC_PRESET_CART ? PointsPreset::Cart
                                                                   : PointsPreset::All);
            ShowPoints(page);
            // Marked without a comparison, so a preset makes a step even if the points were
            // already the same.
            MarkChanged(carSet_, MiscStep(0));
            break;
        case IDC_MISC_POWER_IMPORT:
            // A failed import reports its message and records no step; the controls are redrawn
            // only after success.
            if (MessageId failed = ImportPlayerCarPower(Misc(), game_); !failed.ok()) {
                ErrorBox(page, failed);
            } else {
                ShowPower(page);
                MarkChanged(carSet_, MiscStep(0));
            }
            break;
        case IDC_MISC_POWER_EXPORT:
            ReportPatch(page, game_.folder, [this] { return ExportPlayerCarPower(Misc(), game_); });
            break;
        case IDC_MISC_SPREAD_IMPORT:
            ImportOppositionSpread(Misc(), game_);
            ShowSpread(page);
            ShowNames(page);
            MarkChanged(carSet_, MiscStep(0));
            break;
        case IDC_MISC_SPREAD_EXPORT:
            ReportPatch(page, game_.folder, [this] { return ExportOppositionSpread(Misc(), game_); });
            break;
        case IDC_MISC_POINTS_IMPORT:
            if (MessageId failed = ImportPoints(Misc(), game_); !failed.ok()) {
                ErrorBox(page, failed);
            } else {
                ShowPoints(page);
                MarkChanged(carSet_, MiscStep(0));
            }
            break;
        case IDC_MISC_POINTS_EXPORT:
            // The boxes are taken first, because the export reads the record and not the controls.
            TakePoints(page);
            ReportPatch(page, game_.folder, [this] { return ExportPoints(Misc(), game_); });
            break;
        default:
            break;
        }
    }


    // True while the page fills its own controls: their change notices are
    // not a user's edits.
    bool filling_ = false;
    // A choice from the list spans several notices, so its progress has to be kept between calls.
    LevelsListState levelsList_;
};

}  // namespace

std::unique_ptr<Page> NewMiscPage(const PageContext& context) {
    // Gives an empty pointer when memory runs out instead of throwing, so the caller has to test
    // it.
    return std::unique_ptr<Page>(new (std::nothrow) MiscPage(context));
}

}  // namespace vk
