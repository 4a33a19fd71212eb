#include "ZTDeferredCall.h"

#include "ZTWinUtils.h"
#include "ZTWindowBindings.h"

#include <exception>
#include <string>

namespace {

constexpr UINT DeferredCallMessage = WM_APP + 0x5A;
const TChar* const DeferredCallClass = ZT_T("TAVOSW.DeferredCall");

TZTWindowBindings<TZTDeferredCall>& Bindings()
{
    static TZTWindowBindings<TZTDeferredCall> Table;
    return Table;
}

} // namespace

TZTDeferredCall::TZTDeferredCall(const TZTMethod<void()>& Call) : FCall(Call)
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
    FWindow.reset(
        ::CreateWindowEx(0, DeferredCallClass, ZT_T(""), 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, Instance, nullptr));
    if (FWindow)
        Bindings().Bind(FWindow.get(), this);
}

TZTDeferredCall::~TZTDeferredCall()
{
    if (FWindow) {
        Bindings().Unbind(FWindow.get());
        // A message still posted to the window goes with it.
        FWindow.reset();
    }
    ::UnregisterClass(DeferredCallClass, ZTThisModule());
}

void TZTDeferredCall::Schedule()
{
    if (FScheduled || !FWindow)
        return;
    FScheduled = ::PostMessage(FWindow.get(), DeferredCallMessage, 0, 0) != FALSE;
}

LRESULT CALLBACK TZTDeferredCall::WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (Msg != DeferredCallMessage)
        return ::DefWindowProc(Window, Msg, WParam, LParam);
    TZTDeferredCall* Call = Bindings().Find(Window);
    // Only the message of a Schedule makes the call.
    if (Call && Call->FScheduled && Call->FCall) {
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
