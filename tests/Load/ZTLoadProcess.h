// Processes of the load and fault tests: idehost.exe and the senders, started
// on the test's own desktop, their output read by a thread of its own so that
// the test can wait for a line without blocking the child.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TZTLoadProcess {
public:
    TZTLoadProcess() = default;
    ~TZTLoadProcess();
    TZTLoadProcess(const TZTLoadProcess&) = delete;
    TZTLoadProcess& operator=(const TZTLoadProcess&) = delete;

    // Starts Command (a whole command line) on the calling thread's desktop;
    // with Input, its standard input is a pipe that Write feeds.
    bool Start(const std::wstring& Command, bool Input = false);
    HANDLE Handle() const { return FInfo.hProcess; }
    DWORD ProcessId() const { return FInfo.dwProcessId; }

    // Writes Text to the child's standard input.
    void Write(const std::string& Text);
    // Closes the child's standard input (the end of its script).
    void CloseInput();
    // Waits until a line of output satisfies Match; false after TimeoutMs.
    bool WaitForLine(const std::function<bool(const std::string&)>& Match, DWORD TimeoutMs = 60000);
    bool WaitForLine(const std::string& Line, DWORD TimeoutMs = 60000);
    // Waits for the end of the child; its exit code, or ~0u after TimeoutMs
    // (the child is then ended). Its output may still be on its way: wait for
    // its last line with WaitForLine.
    DWORD Wait(DWORD TimeoutMs = 60000);
    // The output lines so far (without line ends).
    std::vector<std::string> Lines();

private:
    // Shared with the reader thread. A system process that Wine starts for
    // the desktop can inherit the child's output pipe and keep it open after
    // the child ended, so the reader is never joined: it ends with the pipe.
    struct TOutput {
        HANDLE Read = nullptr;
        std::mutex Lock;
        std::condition_variable Changed;
        std::vector<std::string> Lines;
        std::string Partial;
        bool Ended = false;
    };
    PROCESS_INFORMATION FInfo{};
    HANDLE FInput = nullptr;
    std::shared_ptr<TOutput> FOutput = std::make_shared<TOutput>();
};

// Windows paths of the build (Z: is the root).
std::wstring ZTLoadIdeHost();
std::wstring ZTLoadSender();
std::wstring ZTLoadPlugin(const wchar_t* Name);
std::wstring ZTLoadSampleFile(const wchar_t* Name);

// A fresh folder under the temporary folder, removed with its files by the destructor.
class TZTLoadFolder {
public:
    explicit TZTLoadFolder(const wchar_t* Tag);
    ~TZTLoadFolder();
    TZTLoadFolder(const TZTLoadFolder&) = delete;
    TZTLoadFolder& operator=(const TZTLoadFolder&) = delete;
    const std::wstring& Path() const { return FPath; }
    std::wstring File(const std::wstring& Name) const { return FPath + L"\\" + Name; }

private:
    std::wstring FPath;
};

// Counts the lines equal to Line.
size_t ZTCountLines(const std::vector<std::string>& Lines, const std::string& Line);
// Counts the lines that begin with Prefix.
size_t ZTCountPrefix(const std::vector<std::string>& Lines, const std::string& Prefix);
std::string ZTNarrow(const std::wstring& Text);
