// The request round trip between two processes: through the request end
// point (status, and edit-module with a handler that returns at once) against
// a bare probe and WM_COPYDATA of 8212 bytes to a window that reads the
// block and answers 1, the least that the protocol costs.
#include "ZTBench.h"

#include "ZTIDENotifier.h"

#include <memory>
#include <string>

namespace {

constexpr int Requests = 200;
constexpr int Rounds = 11;

struct TPeer {
    PROCESS_INFORMATION Process{};
    bool Started = false;

    ~TPeer()
    {
        if (!Started)
            return;
        ::PostThreadMessageW(Process.dwThreadId, WM_QUIT, 0, 0);
        if (::WaitForSingleObject(Process.hProcess, 10000) != WAIT_OBJECT_0)
            ::TerminateProcess(Process.hProcess, 1);
        ::CloseHandle(Process.hThread);
        ::CloseHandle(Process.hProcess);
    }
};

std::wstring PeerExe()
{
    wchar_t Name[MAX_PATH];
    const DWORD Length = ::GetModuleFileNameW(nullptr, Name, MAX_PATH);
    std::wstring Path(Name, Length);
    return Path.substr(0, Path.find_last_of(L"\\/") + 1) + L"zt_bench_peer.exe";
}

// Starts the peer on this thread's desktop and waits until it listens.
bool StartPeer(TPeer& Peer, const wchar_t* Mode)
{
    const std::wstring Event = L"zt-bench-ready-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + Mode;
    HANDLE Ready = ::CreateEventW(nullptr, TRUE, FALSE, Event.c_str());
    wchar_t Desktop[256] = {};
    ::GetUserObjectInformationW(::GetThreadDesktop(::GetCurrentThreadId()), UOI_NAME, Desktop, sizeof Desktop,
        nullptr);
    STARTUPINFOW Startup{};
    Startup.cb = sizeof Startup;
    Startup.lpDesktop = Desktop;
    std::wstring Command = L"\"" + PeerExe() + L"\" " + Mode + L" " + Event;
    Peer.Started = ::CreateProcessW(nullptr, Command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
        &Startup, &Peer.Process) != 0;
    const bool Ok = Peer.Started && ::WaitForSingleObject(Ready, 20000) == WAIT_OBJECT_0;
    ::CloseHandle(Ready);
    return Ok;
}

} // namespace

void BenchRoundTrip()
{
    TPeer EchoPeer, EndPointPeer;
    if (!StartPeer(EchoPeer, L"echo") || !StartPeer(EndPointPeer, L"endpoint")) {
        std::printf("\nRequest round trip: the peer processes did not start\n");
        return;
    }
    HWND Echo = ::FindWindowW(L"ZTBench.Echo", nullptr);
    std::unique_ptr<TIDENotifier> Sender(CreateIDENotifier(L"TAVOSW IDE", nullptr));
    TIDENotifierData Record{};
    SetIDENotifierFileName(Record, u"C:\\Projects\\Sample\\Unit1.pas");
    Record.Cmd = incEditModule;
    Record.IDEVersion = 16;
    Record.LineNo = 10;
    Record.ColNo = 5;
    std::unique_ptr<unsigned char[]> Block(new unsigned char[IDENotifierDataSize]);
    EncodeIDENotifierData(Record, Block.get());
    COPYDATASTRUCT Copy{0, static_cast<DWORD>(IDENotifierDataSize), Block.get()};

    int Failed = 0;
    auto Bare = [&] {
        const double T0 = BenchNow();
        for (int I = 0; I < Requests; ++I) {
            DWORD_PTR Probe = 0, Answer = 0;
            if (!::SendMessageTimeoutW(Echo, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, 2000, &Probe)
                || !::SendMessageTimeoutW(Echo, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&Copy),
                    SMTO_BLOCK | SMTO_ABORTIFHUNG, 2000, &Answer)
                || Answer != 1)
                ++Failed;
        }
        return BenchNow() - T0;
    };
    auto Status = [&] {
        const double T0 = BenchNow();
        for (int I = 0; I < Requests; ++I)
            if (!Sender->CheckForIDEVersion(16))
                ++Failed;
        return BenchNow() - T0;
    };
    auto Edit = [&] {
        const double T0 = BenchNow();
        for (int I = 0; I < Requests; ++I)
            if (!Sender->NotifyEditModule(16, L"C:\\Projects\\Sample\\Unit1.pas", 10, 5, 0))
                ++Failed;
        return BenchNow() - T0;
    };
    const TBenchPair StatusPair = SideBySide(Rounds, Status, Bare);
    const TBenchPair EditPair = SideBySide(Rounds, Edit, Bare);
    std::printf("\nRequest round trip between two processes (%d requests, %d rounds)\n", Requests, Rounds);
    std::printf("  %-40s %8.2f us  bare probe + 8212-byte echo %8.2f us  ratio %5.2f\n",
        "end point, status", StatusPair.A / Requests * 1e6, StatusPair.B / Requests * 1e6, StatusPair.Ratio());
    std::printf("  %-40s %8.2f us  bare probe + 8212-byte echo %8.2f us  ratio %5.2f\n",
        "end point, edit-module (no-op handler)", EditPair.A / Requests * 1e6, EditPair.B / Requests * 1e6,
        EditPair.Ratio());
    if (Failed)
        std::printf("  (%d requests were not answered 1)\n", Failed);
    std::fflush(stdout);
}
