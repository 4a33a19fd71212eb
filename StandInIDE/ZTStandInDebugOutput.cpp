#include "ZTStandInState.h"

#include <cstring>
#include <cwchar>

namespace ZTStandIn {

// Debug output (OutputDebugString) of the host's thread, as a transcript
// line: the system raises it as an exception that a debugger would take. The
// wide form carries the UTF-16 text (Windows); Wine raises the 8-bit form
// alone, in the code page.
LONG CALLBACK DebugOutputHandler(EXCEPTION_POINTERS* Info)
{
    const EXCEPTION_RECORD* R = Info->ExceptionRecord;
    if (!GState || ::GetCurrentThreadId() != GState->HostThread || R->NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    std::wstring Text;
    if (R->ExceptionCode == DBG_PRINTEXCEPTION_WIDE_C) {
        const auto* Wide = reinterpret_cast<const wchar_t*>(R->ExceptionInformation[1]);
        Text = Wide ? std::wstring(Wide, ::wcsnlen(Wide, R->ExceptionInformation[0])) : std::wstring();
    } else if (R->ExceptionCode == DBG_PRINTEXCEPTION_C) {
        const auto* Narrow = reinterpret_cast<const char*>(R->ExceptionInformation[1]);
        const std::string Bytes = Narrow ? std::string(Narrow, ::strnlen(Narrow, R->ExceptionInformation[0])) : "";
        const int N = ::MultiByteToWideChar(CP_ACP, 0, Bytes.data(), static_cast<int>(Bytes.size()), nullptr, 0);
        Text.resize(static_cast<size_t>(N > 0 ? N : 0));
        if (N > 0)
            ::MultiByteToWideChar(CP_ACP, 0, Bytes.data(), static_cast<int>(Bytes.size()), Text.data(), N);
    } else {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    Emit("debug " + Q(Text));
    return EXCEPTION_CONTINUE_EXECUTION;
}

} // namespace ZTStandIn
