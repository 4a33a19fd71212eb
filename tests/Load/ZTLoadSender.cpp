// zt-load-sender.exe: one sender of the load test. Waits for the start event,
// then sends COUNT requests, edit-module and status in turn, and prints what
// came back:
//   zt-load-sender.exe INDEX COUNT FILE GO-EVENT|- [THREADS]
//   zt-load-sender.exe flood THREADS COUNT FILE GO-EVENT|-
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
// The flood form: THREADS threads send COUNT edit-module requests each, back
// to back, each thread as its own sender; request I of thread T asks for
// line T * 1000000 + I + 1, column T + 1. Output: one line per thread (most:
// the most sends of the other threads answered while one of its sends
// waited), then the worst wait of any send:
//   sender T sent=N accepted=A max-ms=M most-overtaken=O
//   flood threads=T sent=N accepted=A worst-ms=M worst-sender=K total-ms=T
#include "ZTHandle.h"
#include "ZTIDENotifier.h"
#include "ZTTestThread.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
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
    int MostOvertaken = 0;

    void Add(bool IsEdit, int Taken, double Spent, int Overtaken = 0)
    {
        std::lock_guard<std::mutex> Hold(Lock);
        MostOvertaken = std::max(MostOvertaken, Overtaken);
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

// The record of a sender's requests: its file, version 16, column Sender + 1.
TIDENotifierData SenderRecord(int Sender, const std::wstring& File)
{
    TIDENotifierData Data{};
    SetIDENotifierFileName(Data, std::u16string(File.begin(), File.end()));
    Data.IDEVersion = 16;
    Data.ColNo = Sender + 1;
    return Data;
}

// Sends the record to each end point (probe, then WM_COPYDATA); the number
// that answered 1.
int SendRecord(const std::vector<HWND>& EndPoints, const TIDENotifierData& Data)
{
    unsigned char Block[IDENotifierDataSize];
    EncodeIDENotifierData(Data, Block);
    COPYDATASTRUCT Cds{0, IDENotifierDataSize, Block};
    int Taken = 0;
    for (HWND EndPoint : EndPoints) {
        DWORD_PTR Probe = 0;
        if (::SendMessageTimeoutW(EndPoint, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &Probe) &&
            ::SendMessageW(EndPoint, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&Cds)) == 1)
            ++Taken;
    }
    return Taken;
}

// One thread of the threads mode: Count requests to the end points, in turn.
void SendFromThread(const std::vector<HWND>& EndPoints, int Sender, int Count, const std::wstring& File, TTally& Tally)
{
    TIDENotifierData Data = SenderRecord(Sender, File);
    for (int I = 0; I < Count; ++I) {
        const bool IsEdit = I % 2 == 0;
        Data.Cmd = IsEdit ? incEditModule : incGetStatus;
        Data.LineNo = Sender * 10000 + I + 1;
        const double Before = NowMs();
        const int Taken = SendRecord(EndPoints, Data);
        Tally.Add(IsEdit, Taken, NowMs() - Before);
    }
}

// One thread of the flood: Count edit-module requests back to back. Answered
// counts the sends of all threads that have their answer.
void FloodFromThread(const std::vector<HWND>& EndPoints, int Sender, int Count, const std::wstring& File,
    std::atomic<int>& Answered, TTally& Tally)
{
    TIDENotifierData Data = SenderRecord(Sender, File);
    Data.Cmd = incEditModule;
    for (int I = 0; I < Count; ++I) {
        Data.LineNo = Sender * 1000000 + I + 1;
        const double Before = NowMs();
        const int AnsweredBefore = Answered.load();
        const int Taken = SendRecord(EndPoints, Data);
        const int Overtaken = Answered.fetch_add(1) - AnsweredBefore;
        Tally.Add(true, Taken, NowMs() - Before, Overtaken);
    }
}

std::vector<HWND> FindEndPoints()
{
    std::vector<HWND> EndPoints;
    ::EnumWindows(&CollectEndPoint, reinterpret_cast<LPARAM>(&EndPoints));
    return EndPoints;
}

// The flood form: Threads senders of Count requests each from the start event.
int Flood(int Threads, int Count, const std::wstring& File, HANDLE Go)
{
    const std::vector<HWND> EndPoints = FindEndPoints();
    std::vector<TTally> Tallies(static_cast<size_t>(Threads));
    std::atomic<int> Answered{0};
    double Start = 0;
    {
        if (Go)
            ::WaitForSingleObject(Go, 60000);
        Start = NowMs();
        std::vector<std::unique_ptr<TZTTestThread>> Workers;
        for (int T = 0; T < Threads; ++T)
            Workers.push_back(std::make_unique<TZTTestThread>(
                [&, T] { FloodFromThread(EndPoints, T, Count, File, Answered, Tallies[static_cast<size_t>(T)]); },
                nullptr));
    }
    int Sent = 0, Accepted = 0, Worst = 0;
    for (int T = 0; T < Threads; ++T) {
        const TTally& Tally = Tallies[static_cast<size_t>(T)];
        std::printf("sender %d sent=%d accepted=%d max-ms=%.0f most-overtaken=%d\n", T, Tally.Sent, Tally.Accepted,
            Tally.MaxMs, Tally.MostOvertaken);
        Sent += Tally.Sent;
        Accepted += Tally.Accepted;
        if (Tally.MaxMs > Tallies[static_cast<size_t>(Worst)].MaxMs)
            Worst = T;
    }
    std::printf("flood threads=%d sent=%d accepted=%d worst-ms=%.0f worst-sender=%d total-ms=%.0f\n", Threads, Sent,
        Accepted, Tallies[static_cast<size_t>(Worst)].MaxMs, Worst, NowMs() - Start);
    std::fflush(stdout);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const bool FloodForm = argc == 6 && std::wcscmp(argv[1], L"flood") == 0;
    if (argc != 5 && argc != 6) {
        std::fputs(
            "usage: zt-load-sender INDEX COUNT FILE GO-EVENT [THREADS]\n"
            "       zt-load-sender flood THREADS COUNT FILE GO-EVENT\n",
            stderr);
        return 2;
    }
    // "-": no start event.
    const wchar_t* const GoName = argv[FloodForm ? 5 : 4];
    const bool WithGo = std::wcscmp(GoName, L"-") != 0;
    const TZTKernelHandle GoEvent(WithGo ? ::OpenEventW(SYNCHRONIZE, FALSE, GoName) : nullptr);
    const HANDLE Go = GoEvent.get();
    if (WithGo && !Go) {
        std::fputs("zt-load-sender: no start event\n", stderr);
        return 2;
    }
    if (FloodForm)
        return Flood(static_cast<int>(std::wcstol(argv[2], nullptr, 10)),
            static_cast<int>(std::wcstol(argv[3], nullptr, 10)), argv[4], Go);
    const int Index = static_cast<int>(std::wcstol(argv[1], nullptr, 10));
    const int Count = static_cast<int>(std::wcstol(argv[2], nullptr, 10));
    const std::wstring File = argv[3];
    if (argc == 6) {
        const int Threads = static_cast<int>(std::wcstol(argv[5], nullptr, 10));
        const std::vector<HWND> EndPoints = FindEndPoints();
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
