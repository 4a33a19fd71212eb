#include "ZTDeferredCall.h"

#include "ZTWinUtils.h"
#include "ZTWindowBindings.h"

#include <exception>
#include <string>
#include <utility>

namespace {

constexpr UINT DeferredCallMessage = WM_APP + 0x5A;
const TChar* const DeferredCallClass = ZT_T("TAVOSW.DeferredCall");

TZTWindowBindings<TZTDeferredCall>& Bindings()
{
    static TZTWindowBindings<TZTDeferredCall> Table;
    return Table;
}

} // namespace

TZTDeferredCall::TZTDeferredCall(const TZTMethod<void()>& Call) : FCall(Call) {}

TZTDeferredCall::~TZTDeferredCall()
{
    if (!FWindow)
        return;
    Bindings().Unbind(FWindow.get());
    // A message still posted to the window goes with it.
    FWindow.reset();
    // Fails, and the class stays, while another object's window lives.
    ::UnregisterClass(DeferredCallClass, ZTThisModule());
}

bool TZTDeferredCall::MakeWindow()
{
    const HINSTANCE Instance = ZTThisModule();
    WNDCLASS Info{};
    if (!::GetClassInfo(Instance, DeferredCallClass, &Info)) {
        WNDCLASS Class{};
        Class.lpfnWndProc = &TZTDeferredCall::WindowProc;
        Class.hInstance = Instance;
        Class.lpszClassName = DeferredCallClass;
        ::RegisterClass(&Class);
    }
    // A pop-up: without the caption and frame of an overlapped window the
    // system has no frame metrics to work out for it.
    FWindow.reset(::CreateWindowEx(
        0, DeferredCallClass, ZT_T(""), WS_POPUP, 0, 0, 0, 0, HWND_MESSAGE, nullptr, Instance, nullptr));
    if (!FWindow)
        return false;
    Bindings().Bind(FWindow.get(), this);
    return true;
}

void TZTDeferredCall::Schedule()
{
    if (FScheduled || (!FWindow && !MakeWindow()))
        return;
    FScheduled = ::PostMessage(FWindow.get(), DeferredCallMessage, 0, 0) != FALSE;
}

LRESULT CALLBACK TZTDeferredCall::WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    TZTDeferredCall* Call = Bindings().Find(Window);
    if (!Call)
        return ::DefWindowProc(Window, Msg, WParam, LParam);
    if (Call->FWindow.Lost(Msg)) {
        // Destroyed without this object's doing: a call scheduled goes to a
        // window made anew.
        Bindings().Unbind(Window);
        if (std::exchange(Call->FScheduled, false))
            Call->Schedule();
        return 0;
    }
    LRESULT Result = 0;
    if (Call->FWindow.Guard(Msg, Result))
        return Result;
    if (Msg != DeferredCallMessage)
        return ::DefWindowProc(Window, Msg, WParam, LParam);
    // Only the message of a Schedule makes the call.
    if (Call->FScheduled && Call->FCall) {
        Call->FScheduled = false;
        // Nothing may unwind through the system's frames. The call reports
        // its own errors; one that still escapes it goes to the debug output,
        // so that its reason is not lost.
        try {
            Call->FCall();
        } catch (const std::exception& E) {
            ZTDebugOutput(std::string("a deferred call failed: ") + E.what());
        } catch (...) {
            ZTDebugOutput("a deferred call failed");
        }
    }
    return 0;
}
