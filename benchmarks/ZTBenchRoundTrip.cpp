// The request round trip between two processes: through the plug-in in the
// stand-in IDE (status, and edit-module of a file already open) and through
// the request end point alone (a handler that returns at once), each against
// two baselines with an echo window that reads the block and answers 1:
// - the protocol floor: the least a sender that keeps to the protocol does
//   (find the end points by class, tag and class name, probe, send);
// - the bare echo: probe and WM_COPYDATA of 8212 bytes to the known window.
// Before them, each call a sender makes on another process's window, timed
// alone; with the plug-in, its requests sent straight to its known window.
// The peers print their end point's handling of each message when they end.
#include "ZTBench.h"

#include "ZTChildProcess.h"

#include "ZTIDENotifier.h"
#include "ZTTestPaths.h"

#include <cwchar>
#include <cwctype>
#include <memory>
#include <string>

namespace {

constexpr int Requests = 200;
constexpr int Rounds = 11;

// The other process, on this thread's desktop (the finds see its windows).
struct TPeer {
    TZTChildProcess Process;

    bool Stopped = false;

    // Ends the peer (once) and prints what it printed; its exit code (0: all
    // went as planned).
    DWORD Stop()
    {
        if (!Process.Started() || Stopped)
            return 0;
        Stopped = true;
        ::PostThreadMessageW(Process.ThreadId(), WM_QUIT, 0, 0);
        const DWORD Code = Process.Wait(false, 10000);
        std::fputs(Process.Output().c_str(), stdout);
        std::fputs(Process.ErrorOutput().c_str(), stderr);
        return Code;
    }
    ~TPeer() { Stop(); }
};

std::wstring PeerExe()
{
    wchar_t Name[MAX_PATH];
    const DWORD Length = ::GetModuleFileNameW(nullptr, Name, MAX_PATH);
    std::wstring Path(Name, Length);
    return Path.substr(0, Path.find_last_of(L"\\/") + 1) + L"zt_bench_peer.exe";
}

// Starts the peer and waits until it listens (or, with look-alikes to make,
// until it has made them).
bool StartPeer(TPeer& Peer, const wchar_t* Mode, const std::wstring& LookAlikes = L"")
{
    const std::wstring Event = ZTUniqueName(L"zt-bench-ready");
    const TZTKernelHandle Ready(::CreateEventW(nullptr, TRUE, FALSE, Event.c_str()));
    std::vector<std::wstring> Args{Mode, Event};
    if (!LookAlikes.empty())
        Args.push_back(LookAlikes);
    return Peer.Process.Start(PeerExe(), Args) && ::WaitForSingleObject(Ready.get(), 120000) == WAIT_OBJECT_0;
}

// Each call a sender makes on another process's window, timed alone on the
// echo's window (Requests calls a batch, the batches in turn), against the
// bare echo. Under Wine each of them is a round trip to the wineserver (the
// class name two: the window's class, then its atom's name).
void PrintSenderCalls(HWND Echo, COPYDATASTRUCT& Copy, const std::function<double()>& Bare)
{
    const HWND Desktop = ::GetDesktopWindow();
    auto Calls = [](auto Call) {
        return [Call] {
            const double T0 = BenchNow();
            for (int I = 0; I < Requests; ++I)
                Call();
            return BenchNow() - T0;
        };
    };
    wchar_t Name[257];
    struct TCall {
        const char* What;
        std::function<double()> Run;
    };
    const std::vector<TCall> Steps = {
        {"FindWindowExW over the class, the first", Calls([&] {
             BenchSink = BenchSink +
                 reinterpret_cast<std::uintptr_t>(::FindWindowExW(Desktop, nullptr, BenchEchoClass, nullptr));
         })},
        {"FindWindowExW after the last (none left)", Calls([&] {
             BenchSink =
                 BenchSink + reinterpret_cast<std::uintptr_t>(::FindWindowExW(Desktop, Echo, BenchEchoClass, nullptr));
         })},
        {"IsWindow", Calls([&] { BenchSink = BenchSink + ::IsWindow(Echo); })},
        {"GetWindowLongW GWL_USERDATA (the tag)",
            Calls([&] { BenchSink = BenchSink + static_cast<std::uintptr_t>(::GetWindowLongW(Echo, GWL_USERDATA)); })},
        {"GetClassNameW", Calls([&] { BenchSink = BenchSink + ::GetClassNameW(Echo, Name, 257); })},
        {"GetClassWord GCW_ATOM", Calls([&] { BenchSink = BenchSink + ::GetClassWord(Echo, GCW_ATOM); })},
        {"WM_NULL probe (SendMessageTimeoutW)", Calls([&] {
             DWORD_PTR Probe = 0;
             BenchSink =
                 BenchSink + ::SendMessageTimeoutW(Echo, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, 2000, &Probe);
         })},
        {"8212-byte WM_COPYDATA (SendMessageW)", Calls([&] {
             BenchSink = BenchSink + ::SendMessageW(Echo, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&Copy));
         })},
        {"bare echo (probe + WM_COPYDATA)", Bare},
    };
    std::vector<std::function<double()>> Runs;
    for (const TCall& Step : Steps)
        Runs.push_back(Step.Run);
    const std::vector<double> M = InTurn(Rounds, Runs);
    auto Us = [&](size_t I) { return M[I] / Requests * 1e6; };
    const size_t EchoAt = Steps.size() - 1;
    std::printf("  a sender's calls on the echo's window (another process), each alone; share = of the echo\n");
    for (size_t I = 0; I < Steps.size(); ++I)
        std::printf("    %-44s %8.2f us  share %5.2f\n", Steps[I].What, Us(I), M[I] / M[EchoAt]);
    // One end point: two listing calls, the tag, the class name; then the
    // probe and the block, which the echo also makes.
    const double Finding = Us(0) + Us(1) + Us(3) + Us(4);
    std::printf("    %-44s %8.2f us  share %5.2f  (floor by the calls %4.2f of the echo)\n",
        "finding one end point (2 listings, tag, name)", Finding, Finding / Us(EchoAt),
        (Finding + Us(EchoAt)) / Us(EchoAt));
    std::printf("    %-44s %8.2f us  share %5.2f  (the sender's search before: 2 listings, IsWindow, tag, name)\n",
        "  with the listing's IsWindow", Finding + Us(2), (Finding + Us(2)) / Us(EchoAt));
    // What no search of the class can go below: the class name free, the
    // listing and the tag still needed.
    const double Least = Us(0) + Us(1) + Us(3);
    std::printf("    %-44s %8.2f us  share %5.2f  (floor by the calls %4.2f of the echo)\n",
        "  without the class name (2 listings, tag)", Least, Least / Us(EchoAt), (Least + Us(EchoAt)) / Us(EchoAt));
}

} // namespace

void BenchRoundTrip()
{
    TPeer EchoPeer;
    if (!StartPeer(EchoPeer, L"echo")) {
        std::printf("\nRequest round trip: the echo process did not start\n");
        return;
    }
    HWND Echo = ::FindWindowW(BenchEchoClass, nullptr);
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
            if (!::SendMessageTimeoutW(Echo, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, 2000, &Probe) ||
                !::SendMessageTimeoutW(Echo, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&Copy),
                    SMTO_BLOCK | SMTO_ABORTIFHUNG, 2000, &Answer) ||
                Answer != 1)
                ++Failed;
        }
        return BenchNow() - T0;
    };
    auto SameClassName = [](const wchar_t* Name, int Length) {
        const size_t Expected = std::wcslen(BenchEchoClass);
        if (Length < 0 || static_cast<size_t>(Length) != Expected)
            return false;
        for (size_t I = 0; I < Expected; ++I)
            if (std::towupper(Name[I]) != std::towupper(BenchEchoClass[I]))
                return false;
        return true;
    };
    // As the sender does: the windows of the class listed whole, tested (the
    // tag, then the class name), then each end point probed and sent the
    // block. The finding's own time is kept per batch.
    std::vector<double> FloorFinding;
    auto Floor = [&] {
        const HWND Desktop = ::GetDesktopWindow();
        std::vector<HWND> Listed, EndPoints;
        double Finding = 0;
        const double T0 = BenchNow();
        for (int I = 0; I < Requests; ++I) {
            const double F0 = BenchNow();
            Listed.clear();
            EndPoints.clear();
            for (HWND W = nullptr; (W = ::FindWindowExW(Desktop, W, BenchEchoClass, nullptr)) != nullptr;)
                Listed.push_back(W);
            for (HWND W : Listed) {
                wchar_t Name[257];
                if (::GetWindowLongW(W, GWL_USERDATA) == ZTWinNotifierTag &&
                    SameClassName(Name, ::GetClassNameW(W, Name, 257)))
                    EndPoints.push_back(W);
            }
            Finding += BenchNow() - F0;
            int Accepted = 0;
            for (HWND W : EndPoints) {
                DWORD_PTR Probe = 0;
                if (::SendMessageTimeoutW(W, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, 2000, &Probe) &&
                    ::SendMessageW(W, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&Copy)) == 1)
                    ++Accepted;
            }
            if (!Accepted)
                ++Failed;
        }
        const double Took = BenchNow() - T0;
        FloorFinding.push_back(Finding);
        return Took;
    };
    auto Status = [&] {
        const double T0 = BenchNow();
        for (int I = 0; I < Requests; ++I)
            if (!Sender->CheckForIDEVersion(16))
                ++Failed;
        return BenchNow() - T0;
    };
    auto EditFile = [&](const wchar_t* File) {
        return [&Sender, &Failed, File] {
            const double T0 = BenchNow();
            for (int I = 0; I < Requests; ++I)
                if (!Sender->NotifyEditModule(16, File, 10 + I % 20, 5, 0))
                    ++Failed;
            return BenchNow() - T0;
        };
    };

    std::printf(
        "\nRequest round trip between two processes (%d requests, %d rounds; floor: a minimal sender\n"
        "  that finds, probes and sends to the echo; echo: bare probe + 8212-byte echo to the known window;\n"
        "  its finding: the floor's time to find the end point, of the echo)\n",
        Requests, Rounds);
    PrintSenderCalls(Echo, Copy, Bare);
    auto Measure = [&](const char* What, const std::function<double()>& Request) {
        FloorFinding.clear();
        const std::vector<double> M = InTurn(Rounds, {Request, Floor, Bare});
        std::printf(
            "  %-46s %8.2f us  floor %8.2f us  ratio %5.2f  echo %8.2f us  ratio %5.2f  (floor/echo %4.2f, "
            "its finding %4.2f)\n",
            What, M[0] / Requests * 1e6, M[1] / Requests * 1e6, M[0] / M[1], M[2] / Requests * 1e6, M[0] / M[2],
            M[1] / M[2], Median(FloorFinding) / M[2]);
    };
    // The plug-in's requests sent straight to its window, probe and block as
    // the bare echo does: what the listener's process costs, without a search.
    auto KnownEndPoint = [&](TIDENotifierCmd Cmd) {
        TIDENotifierData Request{};
        const std::wstring File = ZTSampleFile(L"MainUnit.pas");
        SetIDENotifierFileName(Request, std::u16string(File.begin(), File.end()));
        Request.Cmd = Cmd;
        Request.IDEVersion = 16;
        Request.ColNo = 5;
        auto Bytes = std::make_shared<std::vector<unsigned char>>(IDENotifierDataSize);
        return [&, Request, Bytes]() mutable {
            HWND Target = nullptr;
            for (HWND W : ZTFindEndPointWindows(L"TAVOSW.WinNotifier.TAVOSW IDE").EndPoints)
                if (W != Sender->WindowHandle())
                    Target = W;
            const double T0 = BenchNow();
            for (int I = 0; I < Requests; ++I) {
                Request.LineNo = 10 + I % 20;
                EncodeIDENotifierData(Request, Bytes->data());
                COPYDATASTRUCT Sent{0, static_cast<DWORD>(Bytes->size()), Bytes->data()};
                DWORD_PTR Probe = 0, Answer = 0;
                if (!::SendMessageTimeoutW(Target, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, 2000, &Probe) ||
                    !::SendMessageTimeoutW(Target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&Sent),
                        SMTO_BLOCK | SMTO_ABORTIFHUNG, 2000, &Answer) ||
                    Answer != 1)
                    ++Failed;
            }
            return BenchNow() - T0;
        };
    };
    // One listener at a time: a request goes to every end point of the name.
    {
        TPeer IDE;
        if (StartPeer(IDE, L"plugin")) {
            Measure("plug-in in the stand-in IDE, status", Status);
            Measure("plug-in, edit-module of the open file", EditFile(ZT_SAMPLE_DIR L"\\MainUnit.pas"));
            const std::vector<double> M =
                InTurn(Rounds, {KnownEndPoint(incGetStatus), KnownEndPoint(incEditModule), Bare});
            std::printf(
                "  %-46s %8.2f us  status  %8.2f us  ratio %5.2f  echo %8.2f us  ratio %5.2f  (status/echo %4.2f)\n",
                "plug-in's window known, edit-module", M[1] / Requests * 1e6, M[0] / Requests * 1e6, M[1] / M[0],
                M[2] / Requests * 1e6, M[1] / M[2], M[0] / M[2]);
            if (const DWORD Code = IDE.Stop())
                std::printf("  (the stand-in IDE ended with %lu: the plug-in showed a box or an error)\n",
                    static_cast<unsigned long>(Code));
        } else {
            std::printf("  the stand-in IDE with the plug-in did not start\n");
        }
    }
    // The stand-in's thread hooks (requests served, boxes caught) run for
    // every message its thread receives: the same status requests without
    // them.
    {
        TPeer IDE;
        if (StartPeer(IDE, L"plugin-unhooked")) {
            Measure("plug-in, stand-in without its hooks, status", Status);
            if (const DWORD Code = IDE.Stop())
                std::printf("  (the stand-in IDE ended with %lu: the plug-in showed a box or an error)\n",
                    static_cast<unsigned long>(Code));
        } else {
            std::printf("  the stand-in IDE without its hooks did not start\n");
        }
    }
    {
        TPeer EndPoint;
        if (StartPeer(EndPoint, L"endpoint")) {
            Measure("end point alone, status", Status);
            Measure("end point alone, edit-module (handler returns)", EditFile(L"C:\\Projects\\Sample\\Unit1.pas"));
        } else {
            std::printf("  the end point process did not start\n");
        }
    }
    if (Failed)
        std::printf("  (%d requests were not answered 1)\n", Failed);
    std::fflush(stdout);
}

void BenchStartup()
{
    // The peer's figures, printed to this program's output when it ended.
    TZTChildProcess Peer;
    if (!Peer.Start(PeerExe(), {L"startup", L"15"})) {
        std::printf("\nPlug-in start and end: the stand-in IDE did not start\n");
        return;
    }
    const DWORD Code = Peer.Wait(false, 120000);
    std::fputs(Peer.Output().c_str(), stdout);
    std::fputs(Peer.ErrorOutput().c_str(), stderr);
    if (Code)
        std::printf("  (the start and end figures ended with %lu: the plug-in did not install)\n",
            static_cast<unsigned long>(Code));
    std::fflush(stdout);
}

void BenchSearch()
{
    // The end points' search with the echo behind N untagged windows of its
    // class made by another process: every top-level window listed once and
    // tested. Beside it the listing it replaced: FindWindowExW stepped
    // through the whole class, each step listing the class anew under Wine.
    constexpr int SearchRounds = 5;
    const HWND Desktop = ::GetDesktopWindow();
    std::printf(
        "\nEnd point search behind N untagged look-alikes of another process (median of %d; before:\n"
        "  FindWindowExW stepped through the class, one round)\n",
        SearchRounds);
    for (const int N : {1000, 2000, 4000, 8000, 12000, 17000}) {
        TPeer Peer;
        const double M0 = BenchNow();
        if (!StartPeer(Peer, L"lookalikes", std::to_wstring(N))) {
            std::printf("  %5d look-alikes: the peer did not start\n", N);
            continue;
        }
        const double Made = BenchNow() - M0;
        std::vector<double> Times;
        size_t Listed = 0;
        bool Found = true;
        for (int R = 0; R < SearchRounds; ++R) {
            const double T0 = BenchNow();
            const TZTEndPointSearch Search = ZTFindEndPointWindows(BenchEchoClass);
            Times.push_back(BenchNow() - T0);
            Listed = Search.Listed;
            Found = Found && Search.Complete() && Search.EndPoints.size() == 1;
        }
        const double Searched = Median(Times);
        std::printf("  %5d look-alikes (%5zu windows): search %8.1f ms  %5.2f us a window%s  (made in %5.1f s)", N,
            Listed, Searched * 1e3, Searched / static_cast<double>(Listed) * 1e6, Found ? "" : "  END POINT MISSED",
            Made);
        const double T0 = BenchNow();
        for (HWND W = nullptr; (W = ::FindWindowExW(Desktop, W, BenchEchoClass, nullptr)) != nullptr;)
            BenchSink = BenchSink + reinterpret_cast<std::uintptr_t>(W);
        std::printf("  before %8.1f ms\n", (BenchNow() - T0) * 1e3);
        std::fflush(stdout);
    }
}
