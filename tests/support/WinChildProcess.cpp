#include "ZTWinChildProcess.h"

#include <chrono>
#include <cstdio>

namespace {

// Quotes one argument the way the C run-time splits a command line.
std::wstring Quote(const std::wstring& Arg)
{
    if (!Arg.empty() && Arg.find_first_of(L" \t\"") == std::wstring::npos)
        return Arg;
    std::wstring R = L"\"";
    size_t Backslashes = 0;
    for (wchar_t C : Arg) {
        if (C == L'\\') {
            ++Backslashes;
        } else if (C == L'"') {
            R.append(2 * Backslashes + 1, L'\\');
            R += C;
            Backslashes = 0;
        } else {
            R.append(Backslashes, L'\\');
            R += C;
            Backslashes = 0;
        }
    }
    R.append(2 * Backslashes, L'\\');
    return R + L"\"";
}

} // namespace

std::wstring ZTWinePath(const char* UnixPath)
{
    std::wstring R = L"Z:";
    for (const char* P = UnixPath; *P; ++P)
        R += (*P == '/') ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*P));
    return R;
}

std::wstring ZTUniqueName(const wchar_t* Prefix)
{
    static LONG Counter = 0;
    return std::wstring(Prefix) + L"-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
        std::to_wstring(::InterlockedIncrement(&Counter));
}

TZTChildProcess::~TZTChildProcess()
{
    if (FInfo.hProcess) {
        if (::WaitForSingleObject(FInfo.hProcess, 0) == WAIT_TIMEOUT)
            ::TerminateProcess(FInfo.hProcess, 99);
        ::WaitForSingleObject(FInfo.hProcess, 10000);
    }
    JoinReaders();
    if (FInfo.hProcess)
        ::CloseHandle(FInfo.hProcess);
    if (FInfo.hThread)
        ::CloseHandle(FInfo.hThread);
}

// Wine brings the desktop process up with the first window a process of the
// session creates, and that process keeps the creator's output handles open.
// The desktop is therefore brought up from this process before any child
// starts, so no child's output pipe is held after the child has ended.
void EnsureDesktop()
{
    static const bool Ready = [] {
        HWND W = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
        if (W)
            ::DestroyWindow(W);
        return true;
    }();
    (void)Ready;
}

bool TZTChildProcess::Start(const std::wstring& Program, const std::vector<std::wstring>& Args)
{
    EnsureDesktop();
    SECURITY_ATTRIBUTES Inherit{sizeof(Inherit), nullptr, TRUE};
    HANDLE OutWrite = nullptr;
    HANDLE ErrWrite = nullptr;
    if (!::CreatePipe(&FOut.Read, &OutWrite, &Inherit, 1 << 16) ||
        !::CreatePipe(&FErr.Read, &ErrWrite, &Inherit, 1 << 16))
        return false;
    ::SetHandleInformation(FOut.Read, HANDLE_FLAG_INHERIT, 0);
    ::SetHandleInformation(FErr.Read, HANDLE_FLAG_INHERIT, 0);

    std::wstring Line = Quote(Program);
    for (const std::wstring& A : Args)
        Line += L" " + Quote(A);
    STARTUPINFOW Startup{};
    Startup.cb = sizeof(Startup);
    Startup.dwFlags = STARTF_USESTDHANDLES;
    Startup.hStdInput = nullptr;
    Startup.hStdOutput = OutWrite;
    Startup.hStdError = ErrWrite;
    const BOOL Started = ::CreateProcessW(Program.c_str(), Line.data(), nullptr, nullptr, TRUE, 0, nullptr,
        nullptr, &Startup, &FInfo);
    ::CloseHandle(OutWrite);
    ::CloseHandle(ErrWrite);
    if (!Started) {
        std::fprintf(stderr, "CreateProcess %ls failed: %lu\n", Program.c_str(), ::GetLastError());
        return false;
    }
    FOut.Reader = std::thread([this] { Drain(FOut); });
    FErr.Reader = std::thread([this] { Drain(FErr); });
    return true;
}

void TZTChildProcess::Drain(TStream& Stream)
{
    char Buffer[4096];
    DWORD Got = 0;
    while (::ReadFile(Stream.Read, Buffer, sizeof(Buffer), &Got, nullptr) && Got > 0) {
        std::lock_guard<std::mutex> Guard(FLock);
        Stream.Data.append(Buffer, Got);
        FChanged.notify_all();
    }
    std::lock_guard<std::mutex> Guard(FLock);
    Stream.Ended = true;
    FChanged.notify_all();
}

void TZTChildProcess::JoinReaders()
{
    for (TStream* S : {&FOut, &FErr}) {
        if (S->Reader.joinable())
            S->Reader.join();
        if (S->Read) {
            ::CloseHandle(S->Read);
            S->Read = nullptr;
        }
    }
}

std::string TZTChildProcess::ReadLine(DWORD TimeoutMs)
{
    std::unique_lock<std::mutex> Guard(FLock);
    FTimedOut = !FChanged.wait_for(Guard, std::chrono::milliseconds(TimeoutMs),
        [this] { return FOut.Data.find('\n') != std::string::npos || FOut.Ended; });
    const size_t End = FOut.Data.find('\n');
    if (End == std::string::npos)
        return std::string();
    std::string Line = FOut.Data.substr(0, End);
    FOut.Data.erase(0, End + 1);
    if (!Line.empty() && Line.back() == '\r')
        Line.pop_back();
    return Line;
}

DWORD TZTChildProcess::Wait(bool Pump, DWORD TimeoutMs)
{
    const ULONGLONG Deadline = ::GetTickCount64() + TimeoutMs;
    for (;;) {
        const ULONGLONG Now = ::GetTickCount64();
        if (Now >= Deadline)
            return ~0u;
        const DWORD Left = static_cast<DWORD>(Deadline - Now);
        const DWORD R = Pump ? ::MsgWaitForMultipleObjects(1, &FInfo.hProcess, FALSE, Left, QS_ALLINPUT)
                             : ::WaitForSingleObject(FInfo.hProcess, Left);
        if (R == WAIT_OBJECT_0)
            break;
        if (R == WAIT_TIMEOUT || R == WAIT_FAILED)
            return ~0u;
        MSG Msg;
        while (::PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&Msg);
            ::DispatchMessageW(&Msg);
        }
    }
    DWORD Code = ~0u;
    ::GetExitCodeProcess(FInfo.hProcess, &Code);
    JoinReaders();
    return Code;
}

std::string TZTChildProcess::RestOfOutput()
{
    std::lock_guard<std::mutex> Guard(FLock);
    std::string R;
    for (size_t I = 0; I < FOut.Data.size(); ++I)
        if (!(FOut.Data[I] == '\r' && I + 1 < FOut.Data.size() && FOut.Data[I + 1] == '\n'))
            R += FOut.Data[I];
    FOut.Data.clear();
    return R;
}

std::string TZTChildProcess::ErrorOutput()
{
    std::lock_guard<std::mutex> Guard(FLock);
    return FErr.Data;
}
