// zt-load-sender.exe: one sender of the load test. Waits for the start event,
// then sends COUNT requests through the request end point's sending side,
// edit-module and status in turn, and prints what came back:
//   zt-load-sender.exe INDEX COUNT FILE GO-EVENT|-
// Edit-module request I of sender INDEX asks for line INDEX * 10000 + I + 1,
// column INDEX + 1, so that every one can be found in the IDE's transcript.
// Output, one line at the end:
//   sent=N edit=E status=S accepted=A not-one=X max-ms=M total-ms=T
// (accepted: sends that at least one end point took; not-one: sends that
// were not taken by exactly one end point).
#include "ZTIDENotifier.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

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

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 5) {
        std::fputs("usage: zt-load-sender INDEX COUNT FILE GO-EVENT\n", stderr);
        return 2;
    }
    const int Index = static_cast<int>(std::wcstol(argv[1], nullptr, 10));
    const int Count = static_cast<int>(std::wcstol(argv[2], nullptr, 10));
    const std::wstring File = argv[3];
    // "-": no start event.
    const bool WithGo = std::wcscmp(argv[4], L"-") != 0;
    HANDLE Go = WithGo ? ::OpenEventW(SYNCHRONIZE, FALSE, argv[4]) : nullptr;
    if (WithGo && !Go) {
        std::fputs("zt-load-sender: no start event\n", stderr);
        return 2;
    }
    TLoadSender Sender;
    if (!Sender.WindowHandle()) {
        std::fputs("zt-load-sender: no end point window\n", stderr);
        return 2;
    }
    // Every sender starts at the same moment.
    if (Go) {
        ::WaitForSingleObject(Go, 60000);
        ::CloseHandle(Go);
    }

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
