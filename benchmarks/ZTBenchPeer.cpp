// zt_bench_peer.exe: the other process of the round-trip figures.
//   zt_bench_peer echo READY      a bare window of class BenchEchoClass,
//                                 tagged as an end point, that answers
//                                 WM_NULL and, for a block of 8212 bytes,
//                                 reads every byte and answers 1
//   zt_bench_peer endpoint READY  the request end point "TAVOSW IDE" for IDE
//                                 version 16, whose edit-module handler only
//                                 counts the requests
//   zt_bench_peer plugin READY    the stand-in IDE (BDS 10) with the sample
//                                 project's MainUnit.pas open and a copy of
//                                 XRLIDEX3.dll installed, listening
// Sets the event READY once it listens; ends at WM_QUIT to its thread, with
// exit code 4 when the plug-in showed a box or reported an error meanwhile.
#include "ZTBench.h"
#include "ZTBenchPaths.h"
#include "ZTHostIIDs.h"
#include "ZTIDENotifier.h"
#include "ZTStandInHost.h"

#include <windows.h>

#include <cwchar>
#include <memory>
#include <string>

namespace {

// The echo's sum of the bytes it read, kept where reading it costs nothing.
volatile unsigned EchoSum = 0;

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
        EchoSum = EchoSum + Sum;
        return 1;
    }
    return ::DefWindowProcW(Window, Msg, WParam, LParam);
}

int Requests = 0;

void CountEditModule(void*, const TString&, std::int32_t, std::int32_t) { ++Requests; }

BOOL __stdcall RefuseRegistration(IZTUnknown*) { return FALSE; }

// The stand-in IDE around a private copy of the plug-in: its settings file
// (none: the defaults, request listener on) is the copy's own.
struct TPluginIDE {
    std::wstring Folder;
    std::wstring Copy;
    std::unique_ptr<TZTStandInHost> Host;
    HMODULE Library = nullptr;
    TZTWizardTerminateProc Terminate = nullptr;

    bool Start()
    {
        wchar_t Temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, Temp);
        Folder = std::wstring(Temp) + L"zt-bench-plugin-" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(Folder.c_str(), nullptr);
        Copy = Folder + L"\\XRLIDEX3.dll";
        if (!::CopyFileW(ZT_BENCH_PLUGIN, Copy.c_str(), FALSE))
            return false;
        ZTBindHostGeneration(16);
        TZTStandInOptions Options;
        Options.Generation = 16;
        Host = std::make_unique<TZTStandInHost>(Options);
        if (!Host->OpenFile(ZT_BENCH_SAMPLE_UNIT))
            return false;
        Library = ::LoadLibraryW(Copy.c_str());
        auto Init = Library ? reinterpret_cast<TZTWizardInitProc>(
                                  reinterpret_cast<void*>(::GetProcAddress(Library, "INITWIZARD0001")))
                            : nullptr;
        return Init && Init(Host->Services(), &RefuseRegistration, &Terminate) && Terminate;
    }

    // Boxes and error reports of the plug-in (an edit that failed, say).
    int Complaints() const
    {
        int Count = 0;
        for (const std::string& Line : Host->Events())
            if (Line.rfind("messagebox", 0) == 0 || Line.rfind("error", 0) == 0)
                ++Count;
        return Count;
    }

    ~TPluginIDE()
    {
        if (Terminate)
            Terminate();
        Host.reset();
        if (Library)
            ::FreeLibrary(Library);
        ::DeleteFileW(Copy.c_str());
        ::RemoveDirectoryW(Folder.c_str());
    }
};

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
    std::unique_ptr<TPluginIDE> IDE;
    if (std::wcscmp(argv[1], L"echo") == 0) {
        WNDCLASSW Class{};
        Class.lpfnWndProc = &EchoProc;
        Class.hInstance = ::GetModuleHandleW(nullptr);
        Class.lpszClassName = BenchEchoClass;
        ::RegisterClassW(&Class);
        Echo = ::CreateWindowExW(0, BenchEchoClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
            ::GetModuleHandleW(nullptr), nullptr);
        if (!Echo)
            return 3;
        ::SetWindowLongW(Echo, GWL_USERDATA, ZTWinNotifierTag);
    } else if (std::wcscmp(argv[1], L"endpoint") == 0) {
        EndPoint.reset(CreateIDENotifier(L"TAVOSW IDE", nullptr));
        EndPoint->SetIDEVersion(16);
        EndPoint->SetOnEditModule(TIDENotiferEditModuleHandler{&CountEditModule, nullptr});
    } else if (std::wcscmp(argv[1], L"plugin") == 0) {
        IDE = std::make_unique<TPluginIDE>();
        if (!IDE->Start())
            return 3;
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
    const int Complaints = IDE ? IDE->Complaints() : 0;
    EndPoint.reset();
    IDE.reset();
    if (Echo)
        ::DestroyWindow(Echo);
    return Complaints ? 4 : 0;
}
