// zt-load-sender.exe: one sender of the load test. Waits for the start event,
// then sends COUNT requests, edit-module and status in turn, and prints what
// came back:
//   zt-load-sender.exe INDEX COUNT FILE GO-EVENT|- [THREADS]
// Without THREADS the requests go through the request end point's sending
// side (it walks the top-level windows for every request). With THREADS, that
// many threads send COUNT requests each at once, as separate senders would:
// each addresses the end points found at the start directly (probe, then
// WM_COPYDATA) and has no end point of its own, so the senders do not walk
// each other. Thread T counts as sender INDEX * THREADS + T.
// Edit-module request I of sender N asks for line N * 10000 + I + 1, column
// N + 1, so that every one can be found in the IDE's transcript.
// Output, one line at the end:
//   sent=N edit=E status=S accepted=A not-one=X max-ms=M total-ms=T
// (accepted: sends that at least one end point took; not-one: sends that
// were not taken by exactly one end point).
#include "ZTHandle.h"
#include "ZTIDENotifier.h"
#include "ZTTestThread.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The sender's own end point is no plug-in: it takes no request.
class TLoadSender : public TIDENotifier {
public:
    TLoadSender() : TIDENotifier(L"TAVOSW IDE") {}

protected:
    void WndProc(TZTMessage& Message) override
    {
        if (Message.Msg == WM_COPYDATA) {
            Message.Result = 0;
            return;
        }
        TIDENotifier::WndProc(Message);
    }
};

double Ms(LARGE_INTEGER From, LARGE_INTEGER To, LARGE_INTEGER Frequency)
{
    return 1000.0 * static_cast<double>(To.QuadPart - From.QuadPart) / static_cast<double>(Frequency.QuadPart);
}

double NowMs()
{
    LARGE_INTEGER Frequency, Now;
    ::QueryPerformanceFrequency(&Frequency);
    ::QueryPerformanceCounter(&Now);
    return 1000.0 * static_cast<double>(Now.QuadPart) / static_cast<double>(Frequency.QuadPart);
}

struct TTally {
    std::mutex Lock;
    int Sent = 0, Edit = 0, Status = 0, Accepted = 0, NotOne = 0;
    double MaxMs = 0;

    void Add(bool IsEdit, int Taken, double Spent)
    {
        std::lock_guard<std::mutex> Hold(Lock);
        ++Sent;
        ++(IsEdit ? Edit : Status);
        Accepted += Taken > 0;
        NotOne += Taken != 1;
        MaxMs = std::max(MaxMs, Spent);
    }
};

BOOL CALLBACK CollectEndPoint(HWND Window, LPARAM Param)
{
    wchar_t Class[257];
    if (::GetWindowLongW(Window, GWL_USERDATA) == ZTWinNotifierTag && ::GetClassNameW(Window, Class, 257) > 0 &&
        ::CompareStringOrdinal(Class, -1, L"TAVOSW.WinNotifier.TAVOSW IDE", -1, TRUE) == CSTR_EQUAL)
        reinterpret_cast<std::vector<HWND>*>(Param)->push_back(Window);
    return TRUE;
}

// One thread of the threads mode: Count requests to the end points, in turn.
void SendFromThread(const std::vector<HWND>& EndPoints, int Sender, int Count, const std::wstring& File, TTally& Tally)
{
    TIDENotifierData Data{};
    SetIDENotifierFileName(Data, std::u16string(File.begin(), File.end()));
    Data.IDEVersion = 16;
    Data.ColNo = Sender + 1;
    unsigned char Block[IDENotifierDataSize];
    for (int I = 0; I < Count; ++I) {
        const bool IsEdit = I % 2 == 0;
        Data.Cmd = IsEdit ? incEditModule : incGetStatus;
        Data.LineNo = Sender * 10000 + I + 1;
        EncodeIDENotifierData(Data, Block);
        COPYDATASTRUCT Cds{0, IDENotifierDataSize, Block};
        const double Before = NowMs();
        int Taken = 0;
        for (HWND EndPoint : EndPoints) {
            DWORD_PTR Probe = 0;
            if (::SendMessageTimeoutW(EndPoint, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &Probe) &&
                ::SendMessageW(EndPoint, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&Cds)) == 1)
                ++Taken;
        }
        Tally.Add(IsEdit, Taken, NowMs() - Before);
    }
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 5 && argc != 6) {
        std::fputs("usage: zt-load-sender INDEX COUNT FILE GO-EVENT [THREADS]\n", stderr);
        return 2;
    }
    const int Index = static_cast<int>(std::wcstol(argv[1], nullptr, 10));
    const int Count = static_cast<int>(std::wcstol(argv[2], nullptr, 10));
    const std::wstring File = argv[3];
    // "-": no start event.
    const bool WithGo = std::wcscmp(argv[4], L"-") != 0;
    const TZTKernelHandle GoEvent(WithGo ? ::OpenEventW(SYNCHRONIZE, FALSE, argv[4]) : nullptr);
    const HANDLE Go = GoEvent.get();
    if (WithGo && !Go) {
        std::fputs("zt-load-sender: no start event\n", stderr);
        return 2;
    }
    if (argc == 6) {
        const int Threads = static_cast<int>(std::wcstol(argv[5], nullptr, 10));
        std::vector<HWND> EndPoints;
        ::EnumWindows(&CollectEndPoint, reinterpret_cast<LPARAM>(&EndPoints));
        TTally Tally;
        // Every thread starts at the start event's moment, and each is joined
        // however this scope is left.
        std::vector<std::unique_ptr<TZTTestThread>> Workers;
        for (int T = 0; T < Threads; ++T)
            Workers.push_back(std::make_unique<TZTTestThread>(
                [&, T] {
                    if (Go)
                        ::WaitForSingleObject(Go, 60000);
                    SendFromThread(EndPoints, Index * Threads + T, Count, File, Tally);
                },
                nullptr));
        if (Go)
            ::WaitForSingleObject(Go, 60000);
        const double Start = NowMs();
        for (auto& W : Workers)
            W->Join();
        std::printf("sent=%d edit=%d status=%d accepted=%d not-one=%d max-ms=%.0f total-ms=%.0f\n", Tally.Sent,
            Tally.Edit, Tally.Status, Tally.Accepted, Tally.NotOne, Tally.MaxMs, NowMs() - Start);
        std::fflush(stdout);
        return 0;
    }
    TLoadSender Sender;
    if (!Sender.WindowHandle()) {
        std::fputs("zt-load-sender: no end point window\n", stderr);
        return 2;
    }
    // Every sender starts at the same moment.
    if (Go)
        ::WaitForSingleObject(Go, 60000);

    LARGE_INTEGER Frequency, Start, Before, After;
    ::QueryPerformanceFrequency(&Frequency);
    ::QueryPerformanceCounter(&Start);
    int Edit = 0, Status = 0, Accepted = 0, NotOne = 0;
    double MaxMs = 0;
    for (int I = 0; I < Count; ++I) {
        ::QueryPerformanceCounter(&Before);
        bool Taken;
        if (I % 2 == 0) {
            Taken = Sender.NotifyEditModule(16, File, Index * 10000 + I + 1, Index + 1, 0);
            ++Edit;
        } else {
            Taken = Sender.CheckForIDEVersion(16);
            ++Status;
        }
        ::QueryPerformanceCounter(&After);
        const double Spent = Ms(Before, After, Frequency);
        if (Spent > MaxMs)
            MaxMs = Spent;
        if (Taken)
            ++Accepted;
        if (Sender.NotifiedCount() != 1)
            ++NotOne;
    }
    std::printf("sent=%d edit=%d status=%d accepted=%d not-one=%d max-ms=%.0f total-ms=%.0f\n", Count, Edit, Status,
        Accepted, NotOne, MaxMs, Ms(Start, After, Frequency));
    std::fflush(stdout);
    return 0;
}
