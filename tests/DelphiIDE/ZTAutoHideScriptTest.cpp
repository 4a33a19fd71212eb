// A scripted run of idehost.exe with a plug-in that auto-hides: the IDE's
// transcript shows both windows hidden and revealed by real mouse moves.
#include "ZTChildProcess.h"
#include "ZTTempFolder.h"
#include "ZTTestFiles.h"
#include "ZTTestPaths.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::wstring OwnFolder()
{
    wchar_t Path[MAX_PATH];
    DWORD N = ::GetModuleFileNameW(nullptr, Path, MAX_PATH);
    std::wstring S(Path, N);
    return S.substr(0, S.find_last_of(L'\\') + 1);
}

// Runs idehost.exe with Script on a desktop of its own (its cursor and
// windows are not shared with other tests); returns its transcript lines.
std::vector<std::string> RunIdeHost(const std::string& Script, DWORD& ExitCode)
{
    TZTTempFolder Folder("autohide");
    const std::wstring ScriptFile = Folder.File(L"script.txt");
    ZTWriteFileBytes(ScriptFile, Script);
    const std::wstring Own = OwnFolder();
    TZTChildProcess IdeHost;
    ExitCode = 0xFFFFFFFF;
    if (!IdeHost.Start(ZT_IDEHOST, {L"--ide", L"16", L"--script", ScriptFile, Own + L"zt_autohide_plugin.dll"},
            TZTChildOptions().OnOwnDesktop().MergingErrors()))
        return {};
    ExitCode = IdeHost.Wait(false, 60000);
    return IdeHost.Lines();
}

// The lines that start with one of the prefixes, in order.
std::vector<std::string> Only(const std::vector<std::string>& Lines, const std::vector<std::string>& Prefixes)
{
    std::vector<std::string> R;
    for (const std::string& L : Lines)
        for (const std::string& P : Prefixes)
            if (L.rfind(P, 0) == 0) {
                R.push_back(L);
                break;
            }
    return R;
}

} // namespace

TEST(AutoHideScript, DumpShowsBothWindowsHiddenAndRevealed)
{
    const std::string Script =
        "show DockSite\n"
        "show inspector\n"
        "show main\n"
        "dump\n"
        "mouse 500 400\n"
        "dump\n"
        "mouse 500 1\n"
        "dump\n"
        "mouse 1 400\n"
        "dump\n"
        "quit\n";
    DWORD ExitCode = 0;
    std::vector<std::string> Lines = RunIdeHost(Script, ExitCode);
    std::ostringstream All;
    for (const std::string& L : Lines)
        All << L << "\n";
    SCOPED_TRACE(All.str());
    EXPECT_EQ(ExitCode, 0u);

    const std::vector<std::string> Expected = {
        // Shown: stretched along their edges.
        "dump form AppBuilder left=0 top=0 right=1024 bottom=200 state=normal visible=1",
        "dump form PropertyInspector left=0 top=0 right=250 bottom=768 state=normal visible=1",
        "mouse x=500 y=400 delivered",
        // Far from both: both hidden, 3 pixels left on screen.
        "dump form AppBuilder left=0 top=-197 right=1024 bottom=3 state=normal visible=1",
        "dump form PropertyInspector left=-247 top=0 right=3 bottom=768 state=normal visible=1",
        "mouse x=500 y=1 delivered",
        // The main window's strip reveals it.
        "dump form AppBuilder left=0 top=0 right=1024 bottom=200 state=normal visible=1",
        "dump form PropertyInspector left=-247 top=0 right=3 bottom=768 state=normal visible=1",
        "mouse x=1 y=400 delivered",
        // The inspector's strip reveals it; the main window is far away now.
        "dump form AppBuilder left=0 top=-197 right=1024 bottom=3 state=normal visible=1",
        "dump form PropertyInspector left=0 top=0 right=250 bottom=768 state=normal visible=1",
    };
    EXPECT_EQ(Only(Lines, {"dump form ", "mouse "}), Expected);
}
