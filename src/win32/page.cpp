// The page base: its life (made once, opened and closed by its tab) and
// the notices turned into virtual calls.
#include "win32/page.h"

#include <new>

#include "win32/controls.h"

namespace vk {

Page::Page(const PageContext& context, std::size_t storeSize)
    : carSet_(context.carSet), game_(context.game), host_(context.host), storeSize_(storeSize) {}

bool Page::Create(HWND parent, int templateId, bool wide) {
    wide_ = wide;
    if (storeSize_ != 0 && !store_) {
        store_.reset(new (std::nothrow) std::uint8_t[storeSize_]());
        if (!store_) return false;
    }
    return CreateHidden(parent, templateId);
}

void Page::MoveToOrigin() {
    if (Window()) MoveTo(Window(), host_.PageOrigin(wide_));
}

void Page::Open(bool visible) {
    if (!Window()) return;
    if (!open_) {
        open_ = true;
        EnableWindow(Window(), TRUE);
        OnOpen();
    }
    MoveToOrigin();
    ShowWindow(Window(), visible ? SW_SHOWNA : SW_HIDE);
}

void Page::Close(bool hide) {
    if (!Window() || !open_) return;
    if (hide) ShowWindow(Window(), SW_HIDE);
    open_ = false;
    EnableWindow(Window(), FALSE);
    OnClose();
}

bool Page::OnInit() {
    EnableWindow(Window(), FALSE);  // until it is opened
    MoveToOrigin();
    OnSetup();
    return false;  // the focus stays where the tab change left it
}

bool Page::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
    case kCurrentTeamChanged:
        if (open_) OnTeamChanged();
        return true;
    case kCarSetReloaded:
        if (open_) OnCarSetReloaded();
        return true;
    case kGameFolderChanged:
        if (open_) OnGameFolderChanged();
        return true;
    case kTeamButtonFocus:
        if (open_) OnTeamButtonFocus(wParam != 0);
        return true;
    default:
        break;
    }
    if (message == WM_PRINTCLIENT) {
        // The page's own drawing on the given DC, as its paint does it (a
        // page that answers WM_PAINT itself takes the DC in wParam, PaintDc).
        HDC dc = reinterpret_cast<HDC>(wParam);
        RECT area;
        if (dc && !OnPageMessage(WM_PAINT, wParam, 0, result) && GetClientRect(Window(), &area)) OnPaint(dc, area);
        return true;
    }
    if (OnPageMessage(message, wParam, lParam, result)) return true;
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(Window(), &ps);
        if (dc) OnPaint(dc, ps.rcPaint);
        EndPaint(Window(), &ps);
        return true;
    }
    case WM_TIMER:
        OnTimer(wParam);
        return true;
    case WM_LBUTTONDOWN:
        OnLeftPress(MousePoint(lParam));
        return true;
    case WM_RBUTTONDOWN:
        OnRightPress(MousePoint(lParam));
        return true;
    default:
        return false;
    }
}

void Page::OnDestroy() {
    if (open_) {
        open_ = false;
        OnClose();
    }
}

}  // namespace vk
