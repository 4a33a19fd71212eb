// zt_bench_peer.exe: the other process of the round-trip figures.
//   zt_bench_peer echo READY      a bare window of class BenchEchoClass,
//                                 tagged as an end point, that answers
//                                 WM_NULL and, for a block of 8212 bytes,
//                                 reads every byte and answers 1
//   zt_bench_peer endpoint READY  the request end point "TAVOSW IDE" for IDE
//                                 version 16, whose edit-module handler only
//                                 counts the requests
//   zt_bench_peer startup ROUNDS  times the plug-in's start and end in the
//                                 stand-in IDE, step by step, and prints the
//                                 figures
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

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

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
// (none: the defaults, request listener on) is the copy's own. The steps of
// start and end are apart so that each can be timed.
struct TPluginIDE {
    std::wstring Folder;
    std::wstring Copy;
    std::unique_ptr<TZTStandInHost> Host;
    HMODULE Library = nullptr;
    TZTWizardTerminateProc Terminate = nullptr;

    bool CopyLibrary()
    {
        wchar_t Temp[MAX_PATH];
        ::GetTempPathW(MAX_PATH, Temp);
        Folder = std::wstring(Temp) + L"zt-bench-plugin-" + std::to_wstring(::GetCurrentProcessId());
        ::CreateDirectoryW(Folder.c_str(), nullptr);
        Copy = Folder + L"\\XRLIDEX3.dll";
        return ::CopyFileW(ZT_BENCH_PLUGIN, Copy.c_str(), FALSE) != 0;
    }
    void StartHost()
    {
        ZTBindHostGeneration(16);
        TZTStandInOptions Options;
        Options.Generation = 16;
        Host = std::make_unique<TZTStandInHost>(Options);
    }
    bool Load()
    {
        Library = ::LoadLibraryW(Copy.c_str());
        return Library != nullptr;
    }
    bool Install()
    {
        auto Init = reinterpret_cast<TZTWizardInitProc>(
            reinterpret_cast<void*>(::GetProcAddress(Library, "INITWIZARD0001")));
        return Init && Init(Host->Services(), &RefuseRegistration, &Terminate) && Terminate;
    }
    // The stand-in's order: terminate, the forms destroyed, the library unloaded.
    void CallTerminate()
    {
        if (Terminate)
            Terminate();
        Terminate = nullptr;
    }
    void StopHost() { Host.reset(); }
    void Unload()
    {
        if (Library)
            ::FreeLibrary(Library);
        Library = nullptr;
    }

    bool Start()
    {
        if (!CopyLibrary())
            return false;
        StartHost();
        return Host->OpenFile(ZT_BENCH_SAMPLE_UNIT) && Load() && Install();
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
        CallTerminate();
        StopHost();
        Unload();
        ::DeleteFileW(Copy.c_str());
        ::RemoveDirectoryW(Folder.c_str());
    }
};

double Milliseconds(LARGE_INTEGER From, LARGE_INTEGER To)
{
    LARGE_INTEGER F;
    ::QueryPerformanceFrequency(&F);
    return static_cast<double>(To.QuadPart - From.QuadPart) * 1e3 / static_cast<double>(F.QuadPart);
}

// Start and end of the plug-in in the stand-in IDE, Rounds times; prints the
// median of each step. Exit code 0 when every round installed the plug-in.
int TimeStartAndEnd(int Rounds)
{
    TPluginIDE IDE;
    if (!IDE.CopyLibrary())
        return 3;
    enum { StandInStart, LibraryLoad, Entry, TerminateProc, StandInEnd, LibraryUnload, Steps };
    std::vector<double> Times[Steps];
    for (int R = 0; R <= Rounds; ++R) {
        LARGE_INTEGER T[Steps + 1];
        ::QueryPerformanceCounter(&T[0]);
        IDE.StartHost();
        ::QueryPerformanceCounter(&T[1]);
        const bool Loaded = IDE.Load();
        ::QueryPerformanceCounter(&T[2]);
        const bool Installed = Loaded && IDE.Install();
        ::QueryPerformanceCounter(&T[3]);
        IDE.CallTerminate();
        ::QueryPerformanceCounter(&T[4]);
        IDE.StopHost();
        ::QueryPerformanceCounter(&T[5]);
        IDE.Unload();
        ::QueryPerformanceCounter(&T[6]);
        if (!Installed)
            return 3;
        if (R > 0) // round 0 warms up
            for (int S = 0; S < Steps; ++S)
                Times[S].push_back(Milliseconds(T[S], T[S + 1]));
    }
    auto Med = [&](int S) {
        std::vector<double> V = Times[S];
        std::sort(V.begin(), V.end());
        return V[V.size() / 2];
    };
    std::printf("\nPlug-in start and end in the stand-in IDE (BDS 10; %d rounds; own = the plug-in's steps,\n"
        "  stand-in = the host's own steps; the entry includes the host calls the plug-in makes)\n", Rounds);
    const char* Names[Steps] = {"stand-in start (forms, menu bar)", "library load (module start-up)",
        "entry to installed (INITWIZARD0001)", "terminate procedure", "stand-in end (forms destroyed)",
        "library unload (module finalisation)"};
    for (int S = 0; S < Steps; ++S)
        std::printf("  %-40s %8.3f ms\n", Names[S], Med(S));
    const double OwnStart = Med(LibraryLoad) + Med(Entry), HostStart = Med(StandInStart);
    const double OwnEnd = Med(TerminateProc) + Med(LibraryUnload), HostEnd = Med(StandInEnd);
    std::printf("  %-40s own %8.3f ms  stand-in %8.3f ms  ratio %5.2f\n", "start", OwnStart, HostStart,
        HostStart > 0 ? OwnStart / HostStart : 0);
    std::printf("  %-40s own %8.3f ms  stand-in %8.3f ms  ratio %5.2f\n", "terminate", OwnEnd, HostEnd,
        HostEnd > 0 ? OwnEnd / HostEnd : 0);
    std::fflush(stdout);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 3 && std::wcscmp(argv[1], L"startup") == 0)
        return TimeStartAndEnd(std::max(1, static_cast<int>(std::wcstol(argv[2], nullptr, 10))));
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
