#include "ZTPluginSession.h"

#include "WinTestDesktop.h"
#include "WinTestFiles.h"
#include "ZTPluginPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>

const TZTDeliverable ZTDeliverables[5] = {
    {"XRLIDED6", 6}, {"XRLIDEB2", 8}, {"XRLIDEB4", 10}, {"XRLIDEX1", 14}, {"XRLIDEX3", 16}};

namespace {

BOOL __stdcall RefuseRegistration(IZTUnknown*) { return FALSE; }

std::wstring TempRoot()
{
    wchar_t Buffer[MAX_PATH + 1] = {};
    const DWORD Length = ::GetTempPathW(MAX_PATH + 1, Buffer);
    std::wstring Root(Buffer, Length);
    if (!Root.empty() && Root.back() == L'\\')
        Root.pop_back();
    return Root;
}


std::wstring DesktopName()
{
    wchar_t Name[256] = {};
    DWORD Needed = 0;
    if (!::GetUserObjectInformationW(::GetThreadDesktop(::GetCurrentThreadId()), UOI_NAME, Name, sizeof Name, &Needed))
        return std::wstring();
    return Name;
}

BOOL CALLBACK CountListener(HWND Window, LPARAM Param)
{
    wchar_t Class[256] = {};
    const int Length = ::GetClassNameW(Window, Class, 256);
    if (Length > 0 && ::lstrcmpiW(Class, L"TAVOSW.WinNotifier.TAVOSW IDE") == 0 &&
        ::GetWindowLongW(Window, GWL_USERDATA) == 0x1912F837)
        ++*reinterpret_cast<int*>(Param);
    return TRUE;
}

void Drain(HANDLE Pipe, std::string& Output, bool UntilEnd)
{
    char Buffer[4096];
    for (;;) {
        DWORD Available = 0;
        if (!UntilEnd && (!::PeekNamedPipe(Pipe, nullptr, 0, nullptr, &Available, nullptr) || Available == 0))
            return;
        DWORD Read = 0;
        if (!::ReadFile(Pipe, Buffer, sizeof Buffer, &Read, nullptr) || Read == 0)
            return;
        Output.append(Buffer, Read);
    }
}

} // namespace

std::wstring ZTSampleFile(const std::wstring& Name) { return std::wstring(ZT_SAMPLE_DIR) + L"\\" + Name; }

std::string ZTUtf8(const std::wstring& Text) { return ZTStandInUtf8(Text); }

std::wstring ZTWide(const std::string& Utf8) { return ZTStandInWide(Utf8); }

void ZTUsePluginTestDesktop() { UseOwnTestDesktop(); }

bool ZTReadFile(const std::wstring& Name, std::string& Content)
{
    Content.clear();
    HANDLE File = ::CreateFileW(Name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (File == INVALID_HANDLE_VALUE)
        return false;
    char Buffer[4096];
    DWORD Read = 0;
    while (::ReadFile(File, Buffer, sizeof Buffer, &Read, nullptr) && Read > 0)
        Content.append(Buffer, Read);
    ::CloseHandle(File);
    return true;
}

void ZTWriteFile(const std::wstring& Name, const std::string& Content)
{
    HANDLE File = ::CreateFileW(Name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(File, INVALID_HANDLE_VALUE) << ZTUtf8(Name);
    DWORD Written = 0;
    ::WriteFile(File, Content.data(), static_cast<DWORD>(Content.size()), &Written, nullptr);
    ::CloseHandle(File);
}

int ZTListenerCount()
{
    int Count = 0;
    ::EnumWindows(&CountListener, reinterpret_cast<LPARAM>(&Count));
    return Count;
}

TZTPluginSession::TZTPluginSession(const TZTDeliverable& Deliverable,
    const std::vector<std::pair<std::wstring, std::string>>& Files, int Rows, const std::wstring& SubFolders)
{
    static int Counter = 0;
    FFolder = TempRoot() + L"\\zt-plugin-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
        std::to_wstring(++Counter);
    RemoveFolderTree(FFolder);
    ::CreateDirectoryW(FFolder.c_str(), nullptr);
    FPluginFolder = FFolder;
    for (size_t Start = 0; Start < SubFolders.size();) {
        const size_t End = std::min(SubFolders.find(L'\\', Start), SubFolders.size());
        FPluginFolder += L"\\" + SubFolders.substr(Start, End - Start);
        EXPECT_TRUE(::CreateDirectoryW(FPluginFolder.c_str(), nullptr)) << ZTUtf8(FPluginFolder);
        Start = End + 1;
    }
    const std::wstring Name = ZTWide(Deliverable.Name) + L".dll";
    const std::wstring Copy = FileBeside(Name);
    EXPECT_TRUE(::CopyFileW((std::wstring(ZT_PLUGIN_DIR) + L"\\" + Name).c_str(), Copy.c_str(), FALSE))
        << "copy of " << Deliverable.Name;
    for (const auto& File : Files)
        ZTWriteFile(FileBeside(File.first), File.second);

    // This program speaks to the host with the identifiers of the generation played.
    ZTBindHostGeneration(Deliverable.Generation);
    TZTStandInOptions Options;
    Options.Generation = Deliverable.Generation;
    Options.Rows = Rows;
    FHost = std::make_unique<TZTStandInHost>(Options);
    EXPECT_TRUE(FPlugin.Load(Copy)) << "load of " << Deliverable.Name;
    EXPECT_TRUE(FPlugin.HasEntry());
}

TZTPluginSession::~TZTPluginSession()
{
    FPlugin.Terminate();
    FHost.reset();
    FPlugin.Unload();
    RemoveFolderTree(FFolder);
}

BOOL TZTPluginSession::Enter() { return Enter(FHost->Services()); }

BOOL TZTPluginSession::Enter(IBorlandIDEServices* Services) { return FPlugin.Enter(Services, &RefuseRegistration); }

void TZTPluginSession::Terminate() { FPlugin.Terminate(); }

HANDLE TZTPluginSession::StartTool(const std::wstring& Args, HANDLE& OutputRead)
{
    return StartProgram(ZT_IDE_NOTIFY, Args, std::wstring(), OutputRead);
}

HANDLE TZTPluginSession::StartProgram(const std::wstring& Program, const std::wstring& Args,
    const std::wstring& Folder, HANDLE& OutputRead)
{
    SECURITY_ATTRIBUTES Inherit{sizeof Inherit, nullptr, TRUE};
    HANDLE Write = nullptr;
    OutputRead = nullptr;
    if (!::CreatePipe(&OutputRead, &Write, &Inherit, 0))
        return nullptr;
    ::SetHandleInformation(OutputRead, HANDLE_FLAG_INHERIT, 0);
    std::wstring Desktop = DesktopName();
    STARTUPINFOW Startup{};
    Startup.cb = sizeof Startup;
    Startup.dwFlags = STARTF_USESTDHANDLES;
    Startup.hStdOutput = Write;
    Startup.hStdError = Write;
    Startup.lpDesktop = Desktop.empty() ? nullptr : Desktop.data();
    std::wstring Command = L"\"" + Program + L"\" " + Args;
    PROCESS_INFORMATION Info{};
    const BOOL Started = ::CreateProcessW(nullptr, Command.data(), nullptr, nullptr, TRUE, 0, nullptr,
        Folder.empty() ? nullptr : Folder.c_str(), &Startup, &Info);
    ::CloseHandle(Write);
    if (!Started) {
        ::CloseHandle(OutputRead);
        OutputRead = nullptr;
        return nullptr;
    }
    ::CloseHandle(Info.hThread);
    return Info.hProcess;
}

TZTToolRun TZTPluginSession::FinishTool(HANDLE Process, HANDLE OutputRead, DWORD TimeoutMs)
{
    TZTToolRun Run;
    if (!Process)
        return Run;
    const DWORD Start = ::GetTickCount();
    for (;;) {
        Drain(OutputRead, Run.Output, false);
        const DWORD Spent = ::GetTickCount() - Start;
        if (Spent >= TimeoutMs)
            break;
        const DWORD Wait = ::MsgWaitForMultipleObjects(1, &Process, FALSE, TimeoutMs - Spent, QS_ALLINPUT);
        if (Wait == WAIT_OBJECT_0) {
            Run.Finished = true;
            break;
        }
        MSG Msg;
        while (::PeekMessageW(&Msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&Msg);
            ::DispatchMessageW(&Msg);
        }
    }
    if (Run.Finished) {
        ::GetExitCodeProcess(Process, &Run.ExitCode);
        Drain(OutputRead, Run.Output, true);
    } else {
        ::TerminateProcess(Process, 99);
    }
    ::CloseHandle(OutputRead);
    ::CloseHandle(Process);
    return Run;
}

TZTToolRun TZTPluginSession::RunTool(const std::wstring& Args, DWORD TimeoutMs)
{
    return RunProgram(ZT_IDE_NOTIFY, Args, std::wstring(), TimeoutMs);
}

TZTToolRun TZTPluginSession::RunProgram(const std::wstring& Program, const std::wstring& Args,
    const std::wstring& Folder, DWORD TimeoutMs)
{
    HANDLE Output = nullptr;
    HANDLE Process = StartProgram(Program, Args, Folder, Output);
    EXPECT_NE(Process, nullptr) << ZTUtf8(Program) << " could not be started";
    return FinishTool(Process, Output, TimeoutMs);
}

std::vector<std::string> TZTPluginSession::EventsStartingWith(const std::string& Prefix) const
{
    std::vector<std::string> Found;
    for (const std::string& Line : FHost->Events())
        if (Line.compare(0, Prefix.size(), Prefix) == 0)
            Found.push_back(Line);
    return Found;
}

int TZTPluginSession::MenuIndex(const std::wstring& Caption) const
{
    const std::vector<std::wstring> Captions = Menu();
    for (size_t I = 0; I < Captions.size(); ++I)
        if (Captions[I] == Caption)
            return static_cast<int>(I);
    return -1;
}

int TZTPluginSession::MenuCount(const std::wstring& Caption) const
{
    int Count = 0;
    for (const std::wstring& C : Menu())
        if (C == Caption)
            ++Count;
    return Count;
}
