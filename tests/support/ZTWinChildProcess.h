// A second Windows program started by a test, with its standard output and
// error read on threads of their own, so that a test can wait for a line
// without blocking the child. Cross-only.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A Unix path of the build tree as Wine sees it (drive Z: is the root).
std::wstring ZTWinePath(const char* UnixPath);

// A name no other test run uses (for events and end points).
std::wstring ZTUniqueName(const wchar_t* Prefix);

class TZTChildProcess {
public:
    TZTChildProcess() = default;
    ~TZTChildProcess();
    TZTChildProcess(const TZTChildProcess&) = delete;
    TZTChildProcess& operator=(const TZTChildProcess&) = delete;

    // Starts Program with Args; false when it could not be started.
    bool Start(const std::wstring& Program, const std::vector<std::wstring>& Args);
    DWORD ProcessId() const { return FInfo.dwProcessId; }

    // The next line of standard output without its "\n" (or "\r\n"); empty after a time-out
    // (TimedOut() tells) or at the end of the output.
    std::string ReadLine(DWORD TimeoutMs = 30000);
    bool TimedOut() const { return FTimedOut; }

    // Waits for the child to end, handling this thread's messages meanwhile
    // when Pump is true (the child may send to windows of this thread).
    // Returns the exit code, or ~0u after TimeoutMs.
    DWORD Wait(bool Pump, DWORD TimeoutMs = 60000);

    // Everything the child wrote that ReadLine has not taken, once it ended,
    // with "\r\n" as "\n".
    std::string RestOfOutput();
    std::string ErrorOutput();

private:
    struct TStream {
        HANDLE Read = nullptr;
        std::string Data;
        bool Ended = false;
        std::thread Reader;
    };
    void Drain(TStream& Stream);
    void JoinReaders();

    PROCESS_INFORMATION FInfo{};
    TStream FOut;
    TStream FErr;
    std::mutex FLock;
    std::condition_variable FChanged;
    bool FTimedOut = false;
};
