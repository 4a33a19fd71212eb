#include "ZTPluginSession.h"

#include "ZTTestDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>

const TZTDeliverable ZTDeliverables[5] = {
    {"XRLIDED6", 6}, {"XRLIDEB2", 8}, {"XRLIDEB4", 10}, {"XRLIDEX1", 14}, {"XRLIDEX3", 16}};

namespace {

BOOL __stdcall RefuseRegistration(IZTUnknown*) { return FALSE; }

} // namespace

int ZTListenerCount()
{
    int Count = 0;
    for (HWND Window : ZTTopLevelWindowsOfClass(L"TAVOSW.WinNotifier.TAVOSW IDE"))
        Count += ::GetWindowLongW(Window, GWL_USERDATA) == 0x1912F837;
    return Count;
}

TZTPluginSession::TZTPluginSession(const TZTDeliverable& Deliverable,
    const std::vector<std::pair<std::wstring, std::string>>& Files, int Rows, const std::wstring& SubFolders)
{
    FPluginFolder = FFolder.Path();
    for (size_t Start = 0; Start < SubFolders.size();) {
        const size_t End = std::min(SubFolders.find(L'\\', Start), SubFolders.size());
        FPluginFolder += L"\\" + SubFolders.substr(Start, End - Start);
        EXPECT_TRUE(::CreateDirectoryW(FPluginFolder.c_str(), nullptr)) << ZTStandInUtf8(FPluginFolder);
        Start = End + 1;
    }
    const std::wstring Name = ZTStandInWide(Deliverable.Name) + L".dll";
    const std::wstring Copy = FileBeside(Name);
    EXPECT_TRUE(::CopyFileW(ZTPluginFile(Name).c_str(), Copy.c_str(), FALSE)) << "copy of " << Deliverable.Name;
    for (const auto& File : Files)
        ZTWriteFileBytes(FileBeside(File.first), File.second);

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
}

BOOL TZTPluginSession::Enter() { return Enter(FHost->Services()); }

BOOL TZTPluginSession::Enter(IBorlandIDEServices* Services) { return FPlugin.Enter(Services, &RefuseRegistration); }

void TZTPluginSession::Terminate() { FPlugin.Terminate(); }

TZTToolRun TZTPluginSession::RunTool(const std::wstring& Args, DWORD TimeoutMs)
{
    return RunProgram(ZT_IDE_NOTIFY, Args, std::wstring(), TimeoutMs);
}

TZTToolRun TZTPluginSession::RunProgram(
    const std::wstring& Program, const std::wstring& Args, const std::wstring& Folder, DWORD TimeoutMs)
{
    TZTToolRun Run;
    TZTChildProcess Child;
    if (!Child.StartCommand(Program, Args, TZTChildOptions().InFolder(Folder).MergingErrors())) {
        ADD_FAILURE() << ZTStandInUtf8(Program) << " could not be started";
        return Run;
    }
    Run.ExitCode = Child.Wait(true, TimeoutMs);
    Run.Finished = Run.ExitCode != ~0u;
    Run.Output = Child.Output();
    return Run;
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
