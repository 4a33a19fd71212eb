#include "ZTChildProcess.h"

#include "ZTTestDesktop.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

// How long Wait allows the output to end once the child has ended.
constexpr DWORD OutputEndMs = 5000;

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

// What the reader threads write and the object reads; it lives as long as
// either needs it.
struct TZTChildProcess::TStreams {
    struct TStream {
        std::string Data;
        bool Ended = false;
    };
    std::mutex Lock;
    std::condition_variable Changed;
    TStream Out;
    TStream Err;
    size_t Taken = 0; // of Out.Data, by ReadLine and RestOfOutput

    static void Read(std::shared_ptr<TStreams> Self, TZTKernelHandle Pipe, TStream TStreams::*Which)
    {
        char Buffer[4096];
        DWORD Got = 0;
        while (::ReadFile(Pipe.get(), Buffer, sizeof Buffer, &Got, nullptr) && Got > 0) {
            std::lock_guard<std::mutex> Guard(Self->Lock);
            ((*Self).*Which).Data.append(Buffer, Got);
            Self->Changed.notify_all();
        }
        std::lock_guard<std::mutex> Guard(Self->Lock);
        ((*Self).*Which).Ended = true;
        Self->Changed.notify_all();
    }
    bool Ended() const { return Out.Ended && Err.Ended; }
};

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

std::wstring ZTCommandArguments(const std::vector<std::wstring>& Args)
{
    std::wstring Line;
    for (const std::wstring& A : Args)
        Line += (Line.empty() ? L"" : L" ") + Quote(A);
    return Line;
}

TZTChildProcess::~TZTChildProcess()
{
    if (FProcess) {
        if (::WaitForSingleObject(FProcess.get(), 0) == WAIT_TIMEOUT)
            ::TerminateProcess(FProcess.get(), 99);
        ::WaitForSingleObject(FProcess.get(), 10000);
    }
    FProcess.reset();
    FInput.reset();
    if (FOwnDesktop)
        ::CloseDesktop(FOwnDesktop);
}

bool TZTChildProcess::Start(
    const std::wstring& Program, const std::vector<std::wstring>& Args, const TZTChildOptions& Options)
{
    return StartCommand(Program, ZTCommandArguments(Args), Options);
}

bool TZTChildProcess::StartCommand(
    const std::wstring& Program, const std::wstring& Arguments, const TZTChildOptions& Options)
{
    std::wstring Desktop;
    if (Options.OwnDesktop) {
        Desktop = ZTUniqueName(L"zt-child");
        FOwnDesktop = ::CreateDesktopW(Desktop.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
        if (!FOwnDesktop)
            return false;
        ZTEnsureDesktopProcess(FOwnDesktop);
    } else {
        Desktop = ZTThreadDesktopName();
        ZTEnsureDesktopProcess(::GetThreadDesktop(::GetCurrentThreadId()));
    }

    SECURITY_ATTRIBUTES Inherit{sizeof Inherit, nullptr, TRUE};
    TZTKernelHandle OutRead, OutWrite, ErrRead, ErrWrite, InRead;
    if (!::CreatePipe(OutRead.put(), OutWrite.put(), &Inherit, 1 << 16))
        return false;
    ::SetHandleInformation(OutRead.get(), HANDLE_FLAG_INHERIT, 0);
    if (Options.SeparateErrors) {
        if (!::CreatePipe(ErrRead.put(), ErrWrite.put(), &Inherit, 1 << 16))
            return false;
        ::SetHandleInformation(ErrRead.get(), HANDLE_FLAG_INHERIT, 0);
    }
    if (Options.Input) {
        if (!::CreatePipe(InRead.put(), FInput.put(), &Inherit, 0))
            return false;
        ::SetHandleInformation(FInput.get(), HANDLE_FLAG_INHERIT, 0);
    }

    std::wstring Line = Quote(Program);
    if (!Arguments.empty())
        Line += L" " + Arguments;
    STARTUPINFOW Startup{};
    Startup.cb = sizeof Startup;
    Startup.dwFlags = STARTF_USESTDHANDLES;
    Startup.hStdInput = InRead.get();
    Startup.hStdOutput = OutWrite.get();
    Startup.hStdError = Options.SeparateErrors ? ErrWrite.get() : OutWrite.get();
    Startup.lpDesktop = Desktop.empty() ? nullptr : Desktop.data();
    PROCESS_INFORMATION Info{};
    if (!::CreateProcessW(Program.c_str(), Line.data(), nullptr, nullptr, TRUE, 0, nullptr,
            Options.Folder.empty() ? nullptr : Options.Folder.c_str(), &Startup, &Info)) {
        std::fprintf(stderr, "CreateProcess %ls failed: %lu\n", Program.c_str(), ::GetLastError());
        FInput.reset();
        return false;
    }
    ::CloseHandle(Info.hThread);
    FProcess.reset(Info.hProcess);
    FProcessId = Info.dwProcessId;
    FThreadId = Info.dwThreadId;

    FStreams = std::make_shared<TStreams>();
    std::thread(&TStreams::Read, FStreams, std::move(OutRead), &TStreams::Out).detach();
    if (Options.SeparateErrors)
        std::thread(&TStreams::Read, FStreams, std::move(ErrRead), &TStreams::Err).detach();
    else
        FStreams->Err.Ended = true;
    return true;
}

void TZTChildProcess::Write(const std::string& Text)
{
    DWORD Written = 0;
    if (FInput)
        ::WriteFile(FInput.get(), Text.data(), static_cast<DWORD>(Text.size()), &Written, nullptr);
}

void TZTChildProcess::CloseInput() { FInput.reset(); }

std::string TZTChildProcess::ReadLine(DWORD TimeoutMs)
{
    FTimedOut = false;
    if (!FStreams)
        return std::string();
    TStreams& S = *FStreams;
    std::unique_lock<std::mutex> Guard(S.Lock);
    FTimedOut = !S.Changed.wait_for(Guard, std::chrono::milliseconds(TimeoutMs),
        [&S] { return S.Out.Data.find('\n', S.Taken) != std::string::npos || S.Out.Ended; });
    const size_t End = S.Out.Data.find('\n', S.Taken);
    if (End == std::string::npos)
        return std::string();
    std::string Line = S.Out.Data.substr(S.Taken, End - S.Taken);
    S.Taken = End + 1;
    if (!Line.empty() && Line.back() == '\r')
        Line.pop_back();
    return Line;
}

namespace {

// The lines of Data; a last one without "\n" only once the stream ended.
std::vector<std::string> SplitLines(const std::string& Data, bool Ended)
{
    std::vector<std::string> Lines;
    size_t At = 0;
    for (size_t End; (End = Data.find('\n', At)) != std::string::npos; At = End + 1) {
        std::string L = Data.substr(At, End - At);
        if (!L.empty() && L.back() == '\r')
            L.pop_back();
        Lines.push_back(L);
    }
    if (Ended && At < Data.size())
        Lines.push_back(Data.substr(At));
    return Lines;
}

} // namespace

bool TZTChildProcess::WaitForLine(const std::function<bool(const std::string&)>& Match, DWORD TimeoutMs)
{
    if (!FStreams)
        return false;
    TStreams& S = *FStreams;
    std::unique_lock<std::mutex> Guard(S.Lock);
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    for (;;) {
        for (const std::string& L : SplitLines(S.Out.Data, S.Out.Ended))
            if (Match(L))
                return true;
        if (S.Out.Ended || S.Changed.wait_until(Guard, Deadline) == std::cv_status::timeout)
            return false;
    }
}

bool TZTChildProcess::WaitForLine(const std::string& Line, DWORD TimeoutMs)
{
    return WaitForLine([&Line](const std::string& L) { return L == Line; }, TimeoutMs);
}

std::vector<std::string> TZTChildProcess::Lines()
{
    if (!FStreams)
        return {};
    std::lock_guard<std::mutex> Guard(FStreams->Lock);
    return SplitLines(FStreams->Out.Data, FStreams->Out.Ended);
}

DWORD TZTChildProcess::Wait(bool Pump, DWORD TimeoutMs)
{
    if (!FProcess)
        return ~0u;
    HANDLE Process = FProcess.get();
    const bool Ended =
        Pump ? ZTPumpUntilSignalled(Process, TimeoutMs) : ::WaitForSingleObject(Process, TimeoutMs) == WAIT_OBJECT_0;
    if (!Ended) {
        ::TerminateProcess(Process, 99);
        ::WaitForSingleObject(Process, 10000);
        return ~0u;
    }
    DWORD Code = ~0u;
    ::GetExitCodeProcess(Process, &Code);
    std::unique_lock<std::mutex> Guard(FStreams->Lock);
    FStreams->Changed.wait_for(Guard, std::chrono::milliseconds(OutputEndMs), [this] { return FStreams->Ended(); });
    return Code;
}

std::string TZTChildProcess::RestOfOutput()
{
    if (!FStreams)
        return std::string();
    std::lock_guard<std::mutex> Guard(FStreams->Lock);
    const std::string& Data = FStreams->Out.Data;
    std::string R;
    for (size_t I = FStreams->Taken; I < Data.size(); ++I)
        if (!(Data[I] == '\r' && I + 1 < Data.size() && Data[I + 1] == '\n'))
            R += Data[I];
    FStreams->Taken = Data.size();
    return R;
}

std::string TZTChildProcess::Output()
{
    if (!FStreams)
        return std::string();
    std::lock_guard<std::mutex> Guard(FStreams->Lock);
    return FStreams->Out.Data;
}

std::string TZTChildProcess::ErrorOutput()
{
    if (!FStreams)
        return std::string();
    std::lock_guard<std::mutex> Guard(FStreams->Lock);
    return FStreams->Err.Data;
}
