// The base of the tab pages: a child dialog that is made once, hidden, and
// then shown and hidden as its tab is chosen; a page that is not open is
// also disabled, so that it takes no input and others can tell it apart
// without asking the busy program. It knows the car set, the game
// installation and its host (the main window) from its context; its store,
// its place and the team-change, reload and game-folder notices are the
// base's, each notice a virtual call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/pixels.h"
#include "win32/dialog.h"

namespace vk {

struct CarSet;
struct GameInstall;

// Private window messages between the main window, the team list and pages.
constexpr UINT kCurrentTeamChanged = 6866;
constexpr UINT kCarSetReloaded = 6867;
constexpr UINT kGameFolderChanged = 6868;
// A team button took (wParam 1) or lost (0) the keyboard focus.
constexpr UINT kTeamButtonFocus = 6869;

// What a page asks of the window that holds it.
class PageHost {
public:
    // The owner of the page's boxes and choosers that speak for the program.
    virtual HWND OwnerWindow() const = 0;
    // Where a page goes (the team list's place for a wide page).
    virtual PixelPoint PageOrigin(bool wide) const = 0;
    // The team names changed: the team list follows.
    virtual void TeamNamesChanged() = 0;
    // The whole team data was replaced: the team list and the open page
    // fill themselves again, later, as after a reload (the page marks the
    // change itself).
    virtual void TeamDataReplaced() = 0;

protected:
    ~PageHost() = default;
};

struct PageContext {
    CarSet& carSet;
    GameInstall& game;
    PageHost& host;
};

class Page : public Dialog {
public:
    // `storeSize` bytes of working memory the page keeps while it exists.
    Page(const PageContext& context, std::size_t storeSize = 0);

    // Makes the page hidden inside `parent`; false when its memory or its
    // window could not be had.
    bool Create(HWND parent, int templateId, bool wide);
    // Fills the page from the current car set as a fresh page would, then
    // shows it (drawn with the next paint of its parent) unless `visible`
    // is false (something covers it for now).
    void Open(bool visible = true);
    // Stores what the user typed and stops the page's timers; hides it
    // unless `hide` is false (the caller hides it, drawn with the next page).
    // It keeps its window for the next Open.
    void Close(bool hide = true);
    bool IsOpen() const { return open_; }
    // Back to its place (the main window's layout moved it).
    void MoveToOrigin();

protected:
    // Once, when the window is made: limits, ranges, lists that never change.
    virtual void OnSetup() {}
    // Each time the page is shown: the state of a fresh page and the fill.
    virtual void OnOpen() {}
    // Each time the page is hidden (and before it goes): what the user typed
    // is stored, timers stop.
    virtual void OnClose() {}
    virtual void OnTeamChanged() {}
    virtual void OnCarSetReloaded() {}
    virtual void OnGameFolderChanged() {}
    virtual void OnTeamButtonFocus(bool focused) { (void)focused; }
    // The page's own messages beyond commands and the notices, first; what
    // it leaves goes on to the calls below. A WM_PAINT with a DC in wParam
    // (a WM_PRINTCLIENT) draws on that DC (PaintDc); so does OnPaint then.
    virtual bool OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
        (void)message, (void)wParam, (void)lParam, (void)result;
        return false;
    }
    // What a page that draws pictures has: its drawing inside the paint
    // (`area` is the part to draw), its timers, and the mouse pressed on
    // the page itself, not on a control (client coordinates; the right
    // button asks for a zoom).
    virtual void OnPaint(HDC dc, const RECT& area) { (void)dc, (void)area; }
    virtual void OnTimer(UINT_PTR timer) { (void)timer; }
    virtual void OnLeftPress(POINT at) { (void)at; }
    virtual void OnRightPress(POINT at) { (void)at; }

    bool OnInit() final;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) final;
    void OnDestroy() final;

    std::uint8_t* Store() const { return store_.get(); }
    HWND Owner() const { return host_.OwnerWindow(); }

    CarSet& carSet_;
    GameInstall& game_;
    PageHost& host_;

private:
    std::size_t storeSize_;
    std::unique_ptr<std::uint8_t[]> store_;
    bool wide_ = false;
    bool open_ = false;
};

}  // namespace vk
