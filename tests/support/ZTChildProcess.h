// A second Windows program started by a test: its standard output (and
// error, apart or merged) read on a thread of its own, so that a test can
// wait for a line without blocking the child; optionally a standard input
// the test writes to. Cross-only.
//
// Wine's desktop process: Wine starts it for a desktop when the first window
// appears there, and it keeps the standard handles of the process that made
// that window. Were that a child, its output pipe would stay open after the
// child ended. So Start first brings the child's desktop up from this process
// (ZTEnsureDesktopProcess), and the readers share their state with the
// object instead of being joined: a pipe held anyway only delays the end of
// the output by the bound Wait allows for it, and never blocks a destructor.
#pragma once

#include "ZTHandle.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A Unix path of the build tree as Wine sees it (drive Z: is the root).
std::wstring ZTWinePath(const char* UnixPath);

// A name no other test run uses (for events and end points).
std::wstring ZTUniqueName(const wchar_t* Prefix);

// Args quoted the way the C run-time splits a command line, joined by spaces.
std::wstring ZTCommandArguments(const std::vector<std::wstring>& Args);

// How a child starts; the defaults, changed one by one:
// TZTChildOptions().WithInput().MergingErrors().
struct TZTChildOptions {
    TZTChildOptions& InFolder(const std::wstring& Name)
    {
        Folder = Name;
        return *this;
    }
    TZTChildOptions& OnOwnDesktop()
    {
        OwnDesktop = true;
        return *this;
    }
    TZTChildOptions& WithInput()
    {
        Input = true;
        return *this;
    }
    TZTChildOptions& MergingErrors()
    {
        SeparateErrors = false;
        return *this;
    }

    // The child's working folder; empty: this process's.
    std::wstring Folder;
    // A fresh desktop of the child's own (its windows and cursor apart from
    // every other test); otherwise the calling thread's desktop.
    bool OwnDesktop = false;
    // Standard input is a pipe that Write feeds; otherwise none.
    bool Input = false;
    // Standard error read apart (ErrorOutput); otherwise merged with the output.
    bool SeparateErrors = true;
};

class TZTChildProcess {
public:
    TZTChildProcess() = default;
    // Ends a child still running, then lets it go.
    ~TZTChildProcess();
    TZTChildProcess(const TZTChildProcess&) = delete;
    TZTChildProcess& operator=(const TZTChildProcess&) = delete;

    // Starts Program with Args (quoted as needed); false when it could not be started.
    bool Start(const std::wstring& Program, const std::vector<std::wstring>& Args, const TZTChildOptions& Options = {});
    // Starts Program with Arguments, a command line tail taken as written.
    bool StartCommand(const std::wstring& Program, const std::wstring& Arguments, const TZTChildOptions& Options = {});
    bool Started() const { return static_cast<bool>(FProcess); }
    HANDLE Handle() const { return FProcess.get(); }
    DWORD ProcessId() const { return FProcessId; }
    DWORD ThreadId() const { return FThreadId; }

    // Writes Text to the child's standard input (Options.Input).
    void Write(const std::string& Text);
    // Closes the child's standard input (the end of its script).
    void CloseInput();

    // The next line of output not yet taken, without its "\n" (or "\r\n");
    // empty after a time-out (TimedOut() tells) or at the end of the output.
    std::string ReadLine(DWORD TimeoutMs = 30000);
    bool TimedOut() const { return FTimedOut; }
    // Waits until a line of the output so far satisfies Match; false after
    // TimeoutMs or at the end of the output without one.
    bool WaitForLine(const std::function<bool(const std::string&)>& Match, DWORD TimeoutMs = 60000);
    bool WaitForLine(const std::string& Line, DWORD TimeoutMs = 60000);
    // Every line of output so far (without line ends).
    std::vector<std::string> Lines();

    // Waits for the child to end, dispatching this thread's messages
    // meanwhile when Pump is true (the child may send to windows of this
    // thread), and then for the end of its output. Returns the exit code;
    // after TimeoutMs the child is ended and the result is ~0u.
    DWORD Wait(bool Pump, DWORD TimeoutMs = 60000);

    // The output ReadLine has not taken, with "\r\n" as "\n"; it is taken now.
    std::string RestOfOutput();
    // The whole output so far, as the child wrote it.
    std::string Output();
    std::string ErrorOutput();

    struct TStreams;

private:
    TZTKernelHandle FProcess;
    DWORD FProcessId = 0;
    DWORD FThreadId = 0;
    TZTKernelHandle FInput;
    HDESK FOwnDesktop = nullptr;
    std::shared_ptr<TStreams> FStreams;
    bool FTimedOut = false;
};
