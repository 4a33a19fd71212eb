#include "ZTStandInState.h"

namespace ZTStandIn {

TFormObj* FormOf(HWND Wnd) { return reinterpret_cast<TFormObj*>(::GetWindowLongPtrW(Wnd, GWLP_USERDATA)); }

LRESULT CALLBACK FormWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    switch (Msg) {
    case WM_SHOWWINDOW:
        if (WParam)
            if (TFormObj* F = FormOf(Wnd))
                F->NotifyShown();
        break;
    case WM_COMMAND:
        if (HIWORD(WParam) == 0 && GState) {
            auto It = GState->MenuCommands.find(LOWORD(WParam));
            if (It != GState->MenuCommands.end()) {
                TZTIntf<IZTMenuItem> Keep(It->second);
                Emit("menu click " + Q(It->second->Path()));
                It->second->Click();
                return 0;
            }
        }
        break;
    case WM_CLOSE:
        return 0; // the script decides when the IDE ends
    default:
        break;
    }
    return ::DefWindowProcW(Wnd, Msg, WParam, LParam);
}

LRESULT CALLBACK CallWndRetHook(int Code, WPARAM WParam, LPARAM LParam)
{
    if (Code == HC_ACTION && GState) {
        const auto* S = reinterpret_cast<const CWPRETSTRUCT*>(LParam);
        if (S->message == WM_COPYDATA) {
            ++GState->RequestsServed;
            // Neither the block nor the answer of a request from another
            // process reaches this hook intact under Wine, so the line names
            // only the window; the sender sees the answer.
            Emit("request served window=" + Hex(S->hwnd) + " count=" + Num(GState->RequestsServed));
        }
    }
    return ::CallNextHookEx(nullptr, Code, WParam, LParam);
}

LRESULT CALLBACK MouseHook(int Code, WPARAM WParam, LPARAM LParam)
{
    if (Code == HC_ACTION && GState && (WParam == WM_MOUSEMOVE || WParam == WM_NCMOUSEMOVE)) {
        const auto* M = reinterpret_cast<const MOUSEHOOKSTRUCT*>(LParam);
        if (M->pt.x == GState->MouseTarget.x && M->pt.y == GState->MouseTarget.y)
            GState->MouseSeen = true;
    }
    return ::CallNextHookEx(nullptr, Code, WParam, LParam);
}

} // namespace ZTStandIn
