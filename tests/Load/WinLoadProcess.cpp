#include "ZTLoadProcess.h"

#include "ZTLoadPaths.h"
#include "WinTestFiles.h"

#include <chrono>
#include <cstdio>

namespace {

std::wstring DesktopName()
{
    wchar_t Name[256] = {};
    DWORD Needed = 0;
    if (!::GetUserObjectInformationW(::GetThreadDesktop(::GetCurrentThreadId()), UOI_NAME, Name, sizeof Name, &Needed))
        return std::wstring();
    return Name;
}

} // namespace

TZTLoadProcess::~TZTLoadProcess()
{
    if (FInfo.hProcess) {
        if (::WaitForSingleObject(FInfo.hProcess, 0) != WAIT_OBJECT_0)
            ::TerminateProcess(FInfo.hProcess, 99);
        ::WaitForSingleObject(FInfo.hProcess, 10000);
    }
    CloseInput();
    if (FInfo.hThread)
        ::CloseHandle(FInfo.hThread);
    if (FInfo.hProcess)
        ::CloseHandle(FInfo.hProcess);
}

bool TZTLoadProcess::Start(const std::wstring& Command, bool Input)
{
    SECURITY_ATTRIBUTES Inherit{sizeof Inherit, nullptr, TRUE};
    HANDLE OutWrite = nullptr, InRead = nullptr;
    if (!::CreatePipe(&FOutput->Read, &OutWrite, &Inherit, 0))
        return false;
    ::SetHandleInformation(FOutput->Read, HANDLE_FLAG_INHERIT, 0);
    if (Input) {
        if (!::CreatePipe(&InRead, &FInput, &Inherit, 0))
            return false;
        ::SetHandleInformation(FInput, HANDLE_FLAG_INHERIT, 0);
    }
    std::wstring Desktop = DesktopName();
    STARTUPINFOW Startup{};
    Startup.cb = sizeof Startup;
    Startup.dwFlags = STARTF_USESTDHANDLES;
    Startup.hStdInput = InRead;
    Startup.hStdOutput = OutWrite;
    Startup.hStdError = OutWrite;
    Startup.lpDesktop = Desktop.empty() ? nullptr : Desktop.data();
    std::wstring Line = Command;
    const BOOL Started =
        ::CreateProcessW(nullptr, Line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &Startup, &FInfo);
    ::CloseHandle(OutWrite);
    if (InRead)
        ::CloseHandle(InRead);
    if (!Started) {
        FInfo = PROCESS_INFORMATION{};
        return false;
    }
    std::thread([Out = FOutput] {
        char Buffer[4096];
        DWORD Read = 0;
        while (::ReadFile(Out->Read, Buffer, sizeof Buffer, &Read, nullptr) && Read > 0) {
            std::lock_guard<std::mutex> Hold(Out->Lock);
            Out->Partial.append(Buffer, Read);
            size_t End;
            while ((End = Out->Partial.find('\n')) != std::string::npos) {
                std::string L = Out->Partial.substr(0, End);
                if (!L.empty() && L.back() == '\r')
                    L.pop_back();
                Out->Lines.push_back(L);
                Out->Partial.erase(0, End + 1);
            }
            Out->Changed.notify_all();
        }
        ::CloseHandle(Out->Read);
        std::lock_guard<std::mutex> Hold(Out->Lock);
        if (!Out->Partial.empty())
            Out->Lines.push_back(Out->Partial);
        Out->Ended = true;
        Out->Changed.notify_all();
    }).detach();
    return true;
}

void TZTLoadProcess::Write(const std::string& Text)
{
    DWORD Written = 0;
    if (FInput)
        ::WriteFile(FInput, Text.data(), static_cast<DWORD>(Text.size()), &Written, nullptr);
}

void TZTLoadProcess::CloseInput()
{
    if (FInput) {
        ::CloseHandle(FInput);
        FInput = nullptr;
    }
}

bool TZTLoadProcess::WaitForLine(const std::function<bool(const std::string&)>& Match, DWORD TimeoutMs)
{
    std::unique_lock<std::mutex> Hold(FOutput->Lock);
    size_t Seen = 0;
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    for (;;) {
        for (; Seen < FOutput->Lines.size(); ++Seen)
            if (Match(FOutput->Lines[Seen]))
                return true;
        if (FOutput->Ended)
            return false;
        if (FOutput->Changed.wait_until(Hold, Deadline) == std::cv_status::timeout)
            return false;
    }
}

bool TZTLoadProcess::WaitForLine(const std::string& Line, DWORD TimeoutMs)
{
    return WaitForLine([&Line](const std::string& L) { return L == Line; }, TimeoutMs);
}

DWORD TZTLoadProcess::Wait(DWORD TimeoutMs)
{
    if (!FInfo.hProcess)
        return ~0u;
    if (::WaitForSingleObject(FInfo.hProcess, TimeoutMs) != WAIT_OBJECT_0) {
        ::TerminateProcess(FInfo.hProcess, 99);
        ::WaitForSingleObject(FInfo.hProcess, 10000);
        return ~0u;
    }
    DWORD Code = ~0u;
    ::GetExitCodeProcess(FInfo.hProcess, &Code);
    return Code;
}

std::vector<std::string> TZTLoadProcess::Lines()
{
    std::lock_guard<std::mutex> Hold(FOutput->Lock);
    return FOutput->Lines;
}

std::wstring ZTLoadIdeHost() { return ZT_LOAD_IDEHOST; }
std::wstring ZTLoadSender() { return ZT_LOAD_SENDER; }
std::wstring ZTLoadPlugin(const wchar_t* Name) { return std::wstring(ZT_LOAD_PLUGIN_DIR) + L"\\" + Name; }
std::wstring ZTLoadSampleFile(const wchar_t* Name) { return std::wstring(ZT_LOAD_SAMPLE_DIR) + L"\\" + Name; }

TZTLoadFolder::TZTLoadFolder(const wchar_t* Tag)
{
    static int Counter = 0;
    wchar_t Buffer[MAX_PATH + 1] = {};
    const DWORD Length = ::GetTempPathW(MAX_PATH + 1, Buffer);
    FPath.assign(Buffer, Length);
    if (!FPath.empty() && FPath.back() == L'\\')
        FPath.pop_back();
    FPath += L"\\zt-" + std::wstring(Tag) + L"-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
        std::to_wstring(++Counter);
    RemoveFolderTree(FPath);
    ::CreateDirectoryW(FPath.c_str(), nullptr);
}

TZTLoadFolder::~TZTLoadFolder() { RemoveFolderTree(FPath); }

size_t ZTCountLines(const std::vector<std::string>& Lines, const std::string& Line)
{
    size_t N = 0;
    for (const std::string& L : Lines)
        N += L == Line;
    return N;
}

size_t ZTCountPrefix(const std::vector<std::string>& Lines, const std::string& Prefix)
{
    size_t N = 0;
    for (const std::string& L : Lines)
        N += L.compare(0, Prefix.size(), Prefix) == 0;
    return N;
}

std::string ZTNarrow(const std::wstring& Text)
{
    const int N = ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0, nullptr,
        nullptr);
    std::string Out(static_cast<size_t>(N), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, Text.data(), static_cast<int>(Text.size()), Out.data(), N, nullptr, nullptr);
    return Out;
}
