// What the three tool editors share: a modal dialog over a record of the
// game's executable with Import, Export, Defaults and Close, centred on the
// main window, its game buttons usable only while the executable is known.
// Each editor names its record's functions in one table and moves the
// record between its own controls.
#pragma once

#include "game/game_folder.h"
#include "velkora_strings.h"
#include "win32/boxes.h"
#include "win32/controls.h"
#include "win32/dialog.h"

namespace vk {

template <class Values>
struct ToolFunctions {
    MessageId (*read)(Values& values, const GameInstall& game);
    MessageId (*write)(const Values& values, const GameInstall& game);
    Values (*defaults)(const GameInstall& game);
};

struct ToolButtons {
    int importId, exportId, defaultsId;
};

template <class Values>
class ToolEditor : public Dialog {
public:
    ToolEditor(const GameInstall& game, const ToolFunctions<Values>& functions, ToolButtons buttons)
        : game_(game), functions_(functions), buttons_(buttons) {}

protected:
    // The editor's controls, once; false closes the editor at once.
    virtual bool Setup() { return true; }
    virtual void ShowValues() = 0;
    // The controls into the record before Import and Export.
    virtual void TakeControls() {}
    // Checked before Export; false when a control must be corrected first.
    virtual bool ReadyToExport() { return true; }
    // The editor's own commands.
    virtual void EditorCommand(int id, int code) { (void)id, (void)code; }
    // While set, commands are not the user's (a fill, a box being shown).
    virtual bool Ignoring() const { return false; }

    bool OnInit() override {
        CentreWindow(ProgramMainWindow(), Window(), false);
        if (!Setup()) {
            End(0);
            return false;
        }
        values_ = functions_.defaults(game_);
        ShowValues();
        EnableWithGame(Window(), game_, {buttons_.importId, buttons_.exportId});
        return false;
    }

    bool OnCommand(int id, int code, HWND) override {
        if (Ignoring()) return true;
        if (id == buttons_.importId) {
            TakeControls();
            Values read = values_;
            if (MessageId error = functions_.read(read, game_); !error.ok()) {
                ErrorBox(Window(), error);
                return true;
            }
            values_ = read;
            ShowValues();
        } else if (id == buttons_.exportId) {
            TakeControls();
            if (ReadyToExport())
                ReportPatch(Window(), game_.folder, [this] { return functions_.write(values_, game_); });
        } else if (id == buttons_.defaultsId) {
            values_ = functions_.defaults(game_);
            ShowValues();
        } else if (id == IDCANCEL) {
            End(1);
        } else {
            EditorCommand(id, code);
        }
        return true;
    }

    const GameInstall& game_;
    Values values_{};

private:
    ToolFunctions<Values> functions_;
    ToolButtons buttons_;
};

}  // namespace vk
