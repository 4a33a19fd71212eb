// zt_bench_peer.exe: the other process of the round-trip figures.
//   zt_bench_peer echo READY      a bare window of class "ZTBench.Echo" that
//                                 answers WM_NULL and, for a block of 8212
//                                 bytes, reads every byte and answers 1
//   zt_bench_peer endpoint READY  the request end point "TAVOSW IDE" for IDE
//                                 version 16, whose edit-module handler only
//                                 counts the requests
// Sets the event READY once it listens; ends at WM_QUIT to its thread.
#include "ZTIDENotifier.h"

#include <windows.h>

#include <cwchar>
#include <memory>

namespace {

LRESULT CALLBACK EchoProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (Msg == WM_COPYDATA) {
        const auto* Data = reinterpret_cast<const COPYDATASTRUCT*>(LParam);
        if (!Data || Data->cbData != IDENotifierDataSize || !Data->lpData)
            return 0;
        const auto* Bytes = static_cast<const unsigned char*>(Data->lpData);
        unsigned Sum = 0;
        for (DWORD I = 0; I < Data->cbData; ++I)
            Sum += Bytes[I];
        ::SetWindowLongPtrW(Window, GWLP_USERDATA, static_cast<LONG_PTR>(Sum));
        return 1;
    }
    return ::DefWindowProcW(Window, Msg, WParam, LParam);
}

int Requests = 0;

void CountEditModule(void*, const TString&, std::int32_t, std::int32_t) { ++Requests; }

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3)
        return 2;
    HANDLE Ready = ::OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]);
    if (!Ready)
        return 2;
    HWND Echo = nullptr;
    std::unique_ptr<TIDENotifier> EndPoint;
    if (std::wcscmp(argv[1], L"echo") == 0) {
        WNDCLASSW Class{};
        Class.lpfnWndProc = &EchoProc;
        Class.hInstance = ::GetModuleHandleW(nullptr);
        Class.lpszClassName = L"ZTBench.Echo";
        ::RegisterClassW(&Class);
        Echo = ::CreateWindowExW(0, L"ZTBench.Echo", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
            ::GetModuleHandleW(nullptr), nullptr);
        if (!Echo)
            return 3;
    } else if (std::wcscmp(argv[1], L"endpoint") == 0) {
        EndPoint.reset(CreateIDENotifier(L"TAVOSW IDE", nullptr));
        EndPoint->SetIDEVersion(16);
        EndPoint->SetOnEditModule(TIDENotiferEditModuleHandler{&CountEditModule, nullptr});
    } else {
        return 2;
    }
    MSG Msg;
    ::PeekMessageW(&Msg, nullptr, 0, 0, PM_NOREMOVE); // the thread's queue exists before READY
    ::SetEvent(Ready);
    ::CloseHandle(Ready);
    while (::GetMessageW(&Msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&Msg);
        ::DispatchMessageW(&Msg);
    }
    EndPoint.reset();
    if (Echo)
        ::DestroyWindow(Echo);
    return 0;
}
