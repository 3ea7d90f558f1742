// Tool tips on the terse controls; see control_tips.h.
#include "win32/control_tips.h"

#include <commctrl.h>

#include "shellrules/tool_tips.h"
#include "velkora_strings.h"
#include "win32/dialog.h"

namespace vk {

namespace {

// A tip window's owner is always a top-level window, so a page (a child)
// would leave its tips behind when it goes: they go with the dialog here.
LRESULT CALLBACK DestroyTipsWithDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR tips) {
    if (message == WM_NCDESTROY) {
        DestroyWindow(reinterpret_cast<HWND>(tips));
        RemoveWindowSubclass(dialog, DestroyTipsWithDialog, id);
    }
    return DefSubclassProc(dialog, message, wParam, lParam);
}

}  // namespace

void AttachControlTips(HWND dialog, int templateId) {
    std::size_t count = 0;
    const ToolTipRange* ranges = ToolTipRanges(&count);
    HWND tips = nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        const ToolTipRange& r = ranges[i];
        if (r.dialogId != templateId) continue;
        if (!tips) {
            tips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr,
                                   ProgramInstance(), nullptr);
            if (!tips) return;  // the controls work without their tips
            if (!SetWindowSubclass(dialog, DestroyTipsWithDialog, 1, reinterpret_cast<DWORD_PTR>(tips))) {
                DestroyWindow(tips);
                return;
            }
            SendMessageA(tips, TTM_SETMAXTIPWIDTH, 0, 400);
        }
        for (int id = r.firstControl; id <= r.lastControl; ++id) {
            HWND control = GetDlgItem(dialog, id);
            if (!control) continue;
            // Once on the control, and once on its place in the dialog: a
            // greyed control gets no mouse messages, its dialog does.
            TTTOOLINFOA tool{};
            tool.cbSize = TTTOOLINFOA_V1_SIZE;
            tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
            tool.hwnd = dialog;
            tool.uId = reinterpret_cast<UINT_PTR>(control);
            tool.lpszText = const_cast<char*>(StringText(r.stringId));
            SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
            tool.uFlags = TTF_SUBCLASS;
            tool.uId = static_cast<UINT_PTR>(id);
            GetWindowRect(control, &tool.rect);
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&tool.rect), 2);
            SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        }
    }
}

}  // namespace vk
