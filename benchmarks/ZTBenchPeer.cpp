// zt_bench_peer.exe: the other process of the round-trip figures.
//   zt_bench_peer echo READY      a bare window of class BenchEchoClass,
//                                 tagged as an end point, that answers
//                                 WM_NULL and, for a block of 8212 bytes,
//                                 reads every byte and answers 1
//   zt_bench_peer endpoint READY  the request end point "TAVOSW IDE" for IDE
//                                 version 16, whose edit-module handler only
//                                 counts the requests
//   zt_bench_peer startup ROUNDS  times the plug-in's start and end in the
//                                 stand-in IDE, step by step, and the least
//                                 each start must do, and prints the figures
//   zt_bench_peer plugin READY    the stand-in IDE (BDS 10) with the sample
//                                 project's MainUnit.pas open and a copy of
//                                 XRLIDEX3.dll installed, listening
//   zt_bench_peer lookalikes READY N
//                                 the echo window, then N untagged windows of
//                                 its class on top of it in window order
//   zt_bench_peer plugin-unhooked READY
//                                 the same without the stand-in's thread
//                                 hooks (for status requests only: a system
//                                 message box would wait unanswered)
// Sets the event READY once it listens; ends at WM_QUIT to its thread, with
// exit code 4 when the plug-in showed a box or reported an error meanwhile.
#include "ZTBench.h"
#include "ZTHandle.h"
#include "ZTHostIIDs.h"
#include "ZTIDENotifier.h"
#include "ZTStandInHost.h"
#include "ZTTempFolder.h"
#include "ZTTestDesktop.h"
#include "ZTTestPaths.h"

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
    TZTTempFolder Folder{"bench-plugin"};
    std::wstring Copy;
    std::unique_ptr<TZTStandInHost> Host;
    HMODULE Library = nullptr;
    TZTWizardTerminateProc Terminate = nullptr;

    bool CopyLibrary(const std::wstring& From = ZT_PLUGIN_DIR L"\\XRLIDEX3.dll")
    {
        Copy = Folder.File(L"XRLIDEX3.dll");
        return ::CopyFileW(From.c_str(), Copy.c_str(), FALSE) != 0;
    }
    void StartHost(bool ThreadHooks = true)
    {
        ZTBindHostGeneration(16);
        TZTStandInOptions Options;
        Options.Generation = 16;
        Options.ThreadHooks = ThreadHooks;
        Host = std::make_unique<TZTStandInHost>(Options);
    }
    bool Load()
    {
        Library = ::LoadLibraryW(Copy.c_str());
        return Library != nullptr;
    }
    bool Install()
    {
        auto Init =
            reinterpret_cast<TZTWizardInitProc>(reinterpret_cast<void*>(::GetProcAddress(Library, "INITWIZARD0001")));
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

    bool Start(bool ThreadHooks = true)
    {
        if (!CopyLibrary())
            return false;
        StartHost(ThreadHooks);
        return Host->OpenFile(ZT_SAMPLE_DIR L"\\MainUnit.pas") && Load() && Install();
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
    }
};

// The stand-in's work on its real menu bar while the plug-in runs: every
// rebuild (CreateMenu for the bar up to SetMenu) and every DestroyMenu of this
// program, counted and timed through wrappers in this program's import table
// (the plug-in library has its own and is not affected).
struct TMenuWork {
    int Rebuilds = 0;
    double Seconds = 0;
};
TMenuWork GMenuWork;
LARGE_INTEGER GRebuildStart{};
HMENU(WINAPI* RealCreateMenu)() = nullptr;
BOOL(WINAPI* RealSetMenu)(HWND, HMENU) = nullptr;
BOOL(WINAPI* RealDestroyMenu)(HMENU) = nullptr;

double SecondsSince(LARGE_INTEGER From)
{
    LARGE_INTEGER Now, F;
    ::QueryPerformanceCounter(&Now);
    ::QueryPerformanceFrequency(&F);
    return static_cast<double>(Now.QuadPart - From.QuadPart) / static_cast<double>(F.QuadPart);
}

HMENU WINAPI TimedCreateMenu()
{
    ::QueryPerformanceCounter(&GRebuildStart);
    return RealCreateMenu();
}

BOOL WINAPI TimedSetMenu(HWND Window, HMENU Menu)
{
    const BOOL Result = RealSetMenu(Window, Menu);
    ++GMenuWork.Rebuilds;
    GMenuWork.Seconds += SecondsSince(GRebuildStart);
    return Result;
}

BOOL WINAPI TimedDestroyMenu(HMENU Menu)
{
    LARGE_INTEGER Start;
    ::QueryPerformanceCounter(&Start);
    const BOOL Result = RealDestroyMenu(Menu);
    GMenuWork.Seconds += SecondsSince(Start);
    return Result;
}

// Points this program's import of user32's Name at Replacement; the original
// goes to Original. False when the import is not found.
template <typename TProc>
bool WrapImport(const char* Name, TProc Replacement, TProc& Original)
{
    auto* Base = reinterpret_cast<BYTE*>(::GetModuleHandleW(nullptr));
    const auto* Dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(Base);
    const auto* Nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(Base + Dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& Imports = Nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    void* Target = reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), Name));
    if (!Imports.VirtualAddress || !Target)
        return false;
    for (auto* Dll = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(Base + Imports.VirtualAddress); Dll->Name; ++Dll)
        for (auto* Slot = reinterpret_cast<IMAGE_THUNK_DATA*>(Base + Dll->FirstThunk); Slot->u1.Function; ++Slot)
            if (reinterpret_cast<void*>(Slot->u1.Function) == Target) {
                DWORD Protection;
                if (!::VirtualProtect(&Slot->u1.Function, sizeof Slot->u1.Function, PAGE_READWRITE, &Protection))
                    return false;
                Original = reinterpret_cast<TProc>(Target);
                Slot->u1.Function = reinterpret_cast<ULONG_PTR>(Replacement);
                ::VirtualProtect(&Slot->u1.Function, sizeof Slot->u1.Function, Protection, &Protection);
                return true;
            }
    return false;
}

double Milliseconds(LARGE_INTEGER From, LARGE_INTEGER To)
{
    LARGE_INTEGER F;
    ::QueryPerformanceFrequency(&F);
    return static_cast<double>(To.QuadPart - From.QuadPart) * 1e3 / static_cast<double>(F.QuadPart);
}

// The plug-in as the release package ships it (stripped), beside this
// program: the build's own copy carries its debug information, fifteen times
// the size, and the system loader reads the whole file.
std::wstring ShippedPlugin()
{
    wchar_t Name[MAX_PATH];
    const std::wstring Path(Name, ::GetModuleFileNameW(nullptr, Name, MAX_PATH));
    return Path.substr(0, Path.rfind(L'\\')) + L"\\shipped\\XRLIDEX3.dll";
}

LRESULT CALLBACK PassOn(int Code, WPARAM WParam, LPARAM LParam)
{
    return ::CallNextHookEx(nullptr, Code, WParam, LParam);
}

// The least a start can cost, each step timed alone. The plug-in's, in the
// stand-in IDE without its thread hooks (as the plug-in's own share is
// taken): the long form of its module's name (its settings and translation
// files are found beside it), the request end point's window class, hidden
// window and thread message hook, and the work area of the main window's
// monitor (the auto-hider's). The stand-in's, alone: its main window with a
// menu bar of ten menus and its three thread hooks.
enum { FloorLongName, FloorClass, FloorWindow, FloorHook, FloorWorkArea, FloorMainWindow, FloorHostHooks, FloorSteps };

void TimeFloor(TPluginIDE& IDE, double (&Ms)[FloorSteps])
{
    LARGE_INTEGER From, To;
    auto Start = [&From] { ::QueryPerformanceCounter(&From); };
    auto Stop = [&](int Step) {
        ::QueryPerformanceCounter(&To);
        Ms[Step] = Milliseconds(From, To);
    };
    WNDCLASSW Class{};
    Class.lpfnWndProc = &::DefWindowProcW;
    Class.hInstance = ::GetModuleHandleW(nullptr);
    Class.lpszClassName = L"BenchFloorClass";

    IDE.StartHost(false);
    wchar_t LongName[MAX_PATH];
    Start();
    ::GetLongPathNameW(IDE.Copy.c_str(), LongName, MAX_PATH);
    Stop(FloorLongName);
    Start();
    ::RegisterClassW(&Class);
    Stop(FloorClass);
    Start();
    const HWND Window = ::CreateWindowExW(
        0, Class.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, Class.hInstance, nullptr);
    Stop(FloorWindow);
    Start();
    const HHOOK Hook = ::SetWindowsHookExW(WH_GETMESSAGE, &PassOn, nullptr, ::GetCurrentThreadId());
    Stop(FloorHook);
    Start();
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof Monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(IDE.Host->FormHandle(L"AppBuilder"), MONITOR_DEFAULTTONEAREST), &Monitor);
    Stop(FloorWorkArea);
    ::UnhookWindowsHookEx(Hook);
    ::DestroyWindow(Window);
    IDE.StopHost();

    Start();
    const HMENU Bar = ::CreateMenu();
    for (UINT I = 0; I < 10; ++I) {
        const HMENU Menu = ::CreatePopupMenu();
        ::AppendMenuW(Menu, MF_STRING, 100 + 2 * I, L"First");
        ::AppendMenuW(Menu, MF_STRING, 101 + 2 * I, L"Second");
        ::AppendMenuW(Bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(Menu), L"Menu");
    }
    const HWND Main = ::CreateWindowExW(0, Class.lpszClassName, L"Floor", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
        1024, 200, nullptr, Bar, Class.hInstance, nullptr);
    Stop(FloorMainWindow);
    HHOOK HostHooks[3];
    Start();
    int H = 0;
    for (int Type : {WH_CALLWNDPROCRET, WH_CBT, WH_MOUSE})
        HostHooks[H++] = ::SetWindowsHookExW(Type, &PassOn, nullptr, ::GetCurrentThreadId());
    Stop(FloorHostHooks);
    for (HHOOK Each : HostHooks)
        ::UnhookWindowsHookEx(Each);
    ::DestroyWindow(Main);
    ::UnregisterClassW(Class.lpszClassName, Class.hInstance);
}

// Start and end of the plug-in in the stand-in IDE, Rounds times; prints the
// median of each step. Exit code 0 when every round installed the plug-in.
int TimeStartAndEnd(int Rounds)
{
    TPluginIDE IDE;
    // The built copy beside the shipped one, for its loading alone.
    const std::wstring Built = IDE.Folder.File(L"XRLIDEX3-built.dll");
    if (!IDE.CopyLibrary(ShippedPlugin()) || !::CopyFileW(ZT_PLUGIN_DIR L"\\XRLIDEX3.dll", Built.c_str(), FALSE))
        return 3;
    const bool MenuTimed = WrapImport("CreateMenu", &TimedCreateMenu, RealCreateMenu) &&
        WrapImport("SetMenu", &TimedSetMenu, RealSetMenu) &&
        WrapImport("DestroyMenu", &TimedDestroyMenu, RealDestroyMenu);
    enum { StandInStart, LibraryLoad, Entry, TerminateProc, StandInEnd, LibraryUnload, Steps };
    std::vector<double> Times[Steps], EntryMenu, TerminateMenu, BuiltLoad, BuiltUnload, Floor[FloorSteps];
    std::vector<double> EntryUnhooked, TerminateUnhooked;
    int EntryRebuilds = 0, TerminateRebuilds = 0;
    LARGE_INTEGER T[Steps + 1];
    TMenuWork InEntry, InTerminate;
    // One start and end; T gets the times between the steps.
    auto Round = [&](bool ThreadHooks) {
        ::QueryPerformanceCounter(&T[0]);
        IDE.StartHost(ThreadHooks);
        ::QueryPerformanceCounter(&T[1]);
        const bool Loaded = IDE.Load();
        ::QueryPerformanceCounter(&T[2]);
        GMenuWork = TMenuWork{};
        const bool Installed = Loaded && IDE.Install();
        ::QueryPerformanceCounter(&T[3]);
        InEntry = GMenuWork;
        GMenuWork = TMenuWork{};
        IDE.CallTerminate();
        ::QueryPerformanceCounter(&T[4]);
        InTerminate = GMenuWork;
        IDE.StopHost();
        ::QueryPerformanceCounter(&T[5]);
        IDE.Unload();
        ::QueryPerformanceCounter(&T[6]);
        return Installed;
    };
    for (int R = 0; R <= Rounds; ++R) {
        // The plug-in in a stand-in without its thread hooks first: its entry
        // and terminate alone, without the hooks' work on its windows.
        if (!Round(false))
            return 3;
        if (R > 0) {
            EntryUnhooked.push_back(Milliseconds(T[Entry], T[Entry + 1]));
            TerminateUnhooked.push_back(Milliseconds(T[TerminateProc], T[TerminateProc + 1]));
        }
        if (!Round(true))
            return 3;
        LARGE_INTEGER B[3];
        ::QueryPerformanceCounter(&B[0]);
        const HMODULE BuiltModule = ::LoadLibraryW(Built.c_str());
        ::QueryPerformanceCounter(&B[1]);
        if (BuiltModule)
            ::FreeLibrary(BuiltModule);
        ::QueryPerformanceCounter(&B[2]);
        double FloorMs[FloorSteps];
        TimeFloor(IDE, FloorMs);
        if (R > 0) { // round 0 warms up
            for (int S = 0; S < Steps; ++S)
                Times[S].push_back(Milliseconds(T[S], T[S + 1]));
            EntryMenu.push_back(InEntry.Seconds * 1e3);
            TerminateMenu.push_back(InTerminate.Seconds * 1e3);
            EntryRebuilds = InEntry.Rebuilds;
            TerminateRebuilds = InTerminate.Rebuilds;
            BuiltLoad.push_back(Milliseconds(B[0], B[1]));
            BuiltUnload.push_back(Milliseconds(B[1], B[2]));
            for (int S = 0; S < FloorSteps; ++S)
                Floor[S].push_back(FloorMs[S]);
        }
    }
    auto MedianOf = [](std::vector<double> V) {
        std::sort(V.begin(), V.end());
        return V[V.size() / 2];
    };
    auto Med = [&](int S) { return MedianOf(Times[S]); };
    std::printf(
        "\nPlug-in start and end in the stand-in IDE (BDS 10, the library stripped as shipped; %d rounds;\n"
        "  own = the plug-in's step less the stand-in's menu bar work and thread hooks inside it (the step\n"
        "  with the hooks less without); stand-in = the host's own step and that work)\n",
        Rounds);
    const char* Names[Steps] = {"stand-in start (forms, menu bar)", "library load (module start-up)",
        "entry to installed (INITWIZARD0001)", "terminate procedure", "stand-in end (forms destroyed)",
        "library unload (module finalisation)"};
    for (int S = 0; S < Steps; ++S)
        std::printf("  %-40s %8.3f ms\n", Names[S], Med(S));
    std::printf("  %-40s %8.3f ms\n", "library load, built (debug information)", MedianOf(BuiltLoad));
    std::printf("  %-40s %8.3f ms\n", "library unload, built", MedianOf(BuiltUnload));
    const double EntryMenuMs = MenuTimed ? MedianOf(EntryMenu) : 0;
    const double TerminateMenuMs = MenuTimed ? MedianOf(TerminateMenu) : 0;
    if (MenuTimed) {
        std::printf(
            "  %-40s %8.3f ms  (%d rebuilds)\n", "  of the entry: stand-in menu bar work", EntryMenuMs, EntryRebuilds);
        std::printf("  %-40s %8.3f ms  (%d rebuilds)\n", "  of terminate: stand-in menu bar work", TerminateMenuMs,
            TerminateRebuilds);
    } else {
        std::printf("  (the stand-in's menu bar work could not be timed: counted as the plug-in's)\n");
    }
    const double EntryHooksMs = Med(Entry) - MedianOf(EntryUnhooked);
    const double TerminateHooksMs = Med(TerminateProc) - MedianOf(TerminateUnhooked);
    std::printf("  %-40s %8.3f ms\n", "  of the entry: stand-in thread hooks", EntryHooksMs);
    std::printf("  %-40s %8.3f ms\n", "  of terminate: stand-in thread hooks", TerminateHooksMs);
    // Entry to installed, and the terminate procedure: the plug-in's own part
    // against the stand-in's (its start or end, and its menu bar work and
    // thread hooks inside the plug-in's step). Loading and unloading the
    // library are the system loader's and the module start-up's, shown above,
    // in neither share.
    const double OwnStart = Med(Entry) - EntryMenuMs - EntryHooksMs;
    const double HostStart = Med(StandInStart) + EntryMenuMs + EntryHooksMs;
    const double OwnEnd = Med(TerminateProc) - TerminateMenuMs - TerminateHooksMs;
    const double HostEnd = Med(StandInEnd) + TerminateMenuMs + TerminateHooksMs;
    std::printf("  %-40s own %8.3f ms  stand-in %8.3f ms  ratio %5.2f\n", "start (entry to installed)", OwnStart,
        HostStart, HostStart > 0 ? OwnStart / HostStart : 0);
    std::printf("  %-40s own %8.3f ms  stand-in %8.3f ms  ratio %5.2f\n", "terminate (procedure, forms)", OwnEnd,
        HostEnd, HostEnd > 0 ? OwnEnd / HostEnd : 0);

    // The floor: what each start cannot do without, each step alone.
    std::printf(
        "  the least each start must do, each step alone (the plug-in's in the stand-in without its\n"
        "  thread hooks):\n");
    const char* FloorNames[FloorSteps] = {"plug-in: its module's name, long form", "plug-in: end point's window class",
        "plug-in: end point's hidden window", "plug-in: thread message hook", "plug-in: work area of the main window",
        "stand-in: main window with menu bar", "stand-in: its three thread hooks"};
    double PluginFloor = 0, HostFloor = 0;
    for (int S = 0; S < FloorSteps; ++S) {
        const double Ms = MedianOf(Floor[S]);
        (S < FloorMainWindow ? PluginFloor : HostFloor) += Ms;
        std::printf("    %-38s %8.3f ms\n", FloorNames[S], Ms);
    }
    std::printf(
        "  %-40s own %8.3f ms  stand-in %8.3f ms\n", "floor of the start (sum of the above)", PluginFloor, HostFloor);
    std::printf("  %-40s own %8.2f       stand-in %8.2f\n", "start against its floor (ratio)",
        PluginFloor > 0 ? OwnStart / PluginFloor : 0, HostFloor > 0 ? HostStart / HostFloor : 0);
    std::fflush(stdout);
    return 0;
}

// The end point's handling of each message, timed around its window
// procedure (a subclass of the end point's window in this process): the
// probe, and the requests by command. Inside it the stand-in's message
// processing (PeekMessageW of this program, wrapped in its import table: the
// plug-in library's own calls are not affected) is timed apart.
struct THandlingSample {
    double Seconds;
    double PeekSeconds;
    int PeekCalls;
};
struct THandling {
    WNDPROC Original = nullptr;
    bool Inside = false;
    double PeekSeconds = 0;
    int PeekCalls = 0;
    enum { Probe, Status, EditModule, Kinds };
    std::vector<THandlingSample> Samples[Kinds];
};
THandling GHandling;
BOOL(WINAPI* RealPeekMessageW)(LPMSG, HWND, UINT, UINT, UINT) = nullptr;

BOOL WINAPI TimedPeekMessageW(LPMSG Msg, HWND Window, UINT First, UINT Last, UINT Remove)
{
    if (!GHandling.Inside)
        return RealPeekMessageW(Msg, Window, First, Last, Remove);
    const double T0 = BenchNow();
    const BOOL Result = RealPeekMessageW(Msg, Window, First, Last, Remove);
    GHandling.PeekSeconds += BenchNow() - T0;
    ++GHandling.PeekCalls;
    return Result;
}

LRESULT CALLBACK TimedEndPointProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    const auto* Data = reinterpret_cast<const COPYDATASTRUCT*>(LParam);
    const bool Request = Msg == WM_COPYDATA && Data && Data->cbData == IDENotifierDataSize && Data->lpData;
    // A message let in while one is being handled counts in that one.
    if ((Msg != WM_NULL && !Request) || GHandling.Inside)
        return ::CallWindowProcW(GHandling.Original, Window, Msg, WParam, LParam);
    int Kind = THandling::Probe;
    if (Request)
        Kind = static_cast<const unsigned char*>(Data->lpData)[IDENotifierOffset::Cmd] == incEditModule
            ? THandling::EditModule
            : THandling::Status;
    GHandling.Inside = true;
    GHandling.PeekSeconds = 0;
    GHandling.PeekCalls = 0;
    const double T0 = BenchNow();
    const LRESULT Result = ::CallWindowProcW(GHandling.Original, Window, Msg, WParam, LParam);
    const double Took = BenchNow() - T0;
    GHandling.Inside = false;
    GHandling.Samples[Kind].push_back({Took, GHandling.PeekSeconds, GHandling.PeekCalls});
    return Result;
}

// The window of the end point "TAVOSW IDE" that this process owns.
HWND OwnEndPointWindow()
{
    for (HWND W = nullptr; (W = ::FindWindowExW(nullptr, W, L"TAVOSW.WinNotifier.TAVOSW IDE", nullptr)) != nullptr;) {
        DWORD Process = 0;
        ::GetWindowThreadProcessId(W, &Process);
        if (Process == ::GetCurrentProcessId())
            return W;
    }
    return nullptr;
}

bool TimeHandling(HWND EndPoint)
{
    if (!EndPoint || !WrapImport("PeekMessageW", &TimedPeekMessageW, RealPeekMessageW))
        return false;
    GHandling.Original = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(EndPoint, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TimedEndPointProc)));
    return GHandling.Original != nullptr;
}

void PrintHandling(const char* Where)
{
    std::printf(
        "  %s, per message (median): the end point's window procedure; of it the stand-in's\n"
        "    message processing (PeekMessageW) and the rest (the plug-in's own and the stand-in's objects)\n",
        Where);
    const char* Names[THandling::Kinds] = {"WM_NULL probe", "status request", "edit-module request"};
    for (int K = 0; K < THandling::Kinds; ++K) {
        const std::vector<THandlingSample>& S = GHandling.Samples[K];
        if (S.empty())
            continue;
        std::vector<double> Whole, Peek, Rest;
        int Calls = 0;
        for (const THandlingSample& X : S) {
            Whole.push_back(X.Seconds * 1e6);
            Peek.push_back(X.PeekSeconds * 1e6);
            Rest.push_back((X.Seconds - X.PeekSeconds) * 1e6);
            Calls = X.PeekCalls;
        }
        std::printf("    %-22s %6zu  whole %8.2f us  message processing %8.2f us (%d calls)  rest %8.2f us\n", Names[K],
            S.size(), Median(Whole), Median(Peek), Calls, Median(Rest));
    }
    std::fflush(stdout);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 3 && std::wcscmp(argv[1], L"startup") == 0)
        return TimeStartAndEnd(std::max(1, static_cast<int>(std::wcstol(argv[2], nullptr, 10))));
    if (argc < 3)
        return 2;
    TZTKernelHandle Ready(::OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[2]));
    if (!Ready)
        return 2;
    HWND Echo = nullptr;
    std::unique_ptr<TIDENotifier> EndPoint;
    std::unique_ptr<TPluginIDE> IDE;
    const bool LookAlikes = std::wcscmp(argv[1], L"lookalikes") == 0;
    std::vector<HWND> Made;
    if (std::wcscmp(argv[1], L"echo") == 0 || LookAlikes) {
        WNDCLASSW Class{};
        Class.lpfnWndProc = &EchoProc;
        Class.hInstance = ::GetModuleHandleW(nullptr);
        Class.lpszClassName = BenchEchoClass;
        ::RegisterClassW(&Class);
        Echo = ::CreateWindowExW(
            0, BenchEchoClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        if (!Echo)
            return 3;
        ::SetWindowLongW(Echo, GWL_USERDATA, ZTWinNotifierTag);
        const long Count = LookAlikes && argc > 3 ? std::wcstol(argv[3], nullptr, 10) : 0;
        for (long I = 0; I < Count; ++I)
            Made.push_back(::CreateWindowExW(
                0, BenchEchoClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr));
    } else if (std::wcscmp(argv[1], L"endpoint") == 0) {
        EndPoint = CreateIDENotifier(L"TAVOSW IDE", nullptr);
        EndPoint->SetIDEVersion(16);
        EndPoint->SetOnEditModule(TIDENotiferEditModuleHandler{&CountEditModule, nullptr});
    } else if (std::wcscmp(argv[1], L"plugin") == 0 || std::wcscmp(argv[1], L"plugin-unhooked") == 0) {
        IDE = std::make_unique<TPluginIDE>();
        if (!IDE->Start(std::wcscmp(argv[1], L"plugin") == 0))
            return 3;
    } else {
        return 2;
    }
    const bool Timed = (EndPoint || IDE) && TimeHandling(EndPoint ? EndPoint->WindowHandle() : OwnEndPointWindow());
    MSG Msg;
    ::PeekMessageW(&Msg, nullptr, 0, 0, PM_NOREMOVE); // the thread's queue exists before READY
    ::SetEvent(Ready.get());
    Ready.reset();
    ZTRunMessageLoop();
    if (Timed)
        PrintHandling(!IDE                             ? "in the end point alone"
                : std::wcscmp(argv[1], L"plugin") == 0 ? "in the stand-in IDE"
                                                       : "in the stand-in IDE without its thread hooks");
    const int Complaints = IDE ? IDE->Complaints() : 0;
    EndPoint.reset();
    IDE.reset();
    for (HWND W : Made)
        ::DestroyWindow(W);
    if (Echo)
        ::DestroyWindow(Echo);
    return Complaints ? 4 : 0;
}
