// ide-notify.exe and the example sender in C against the plug-in in the
// stand-in IDE: command lines with their exit codes and output, and what the
// IDE did; two IDEs of different generations (one in this process, one an
// idehost.exe of its own) for whois and --pid.
#include "ZTPluginSession.h"
#include "ZTTestPaths.h"

#include "ZTChildProcess.h"
#include "ZTTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const TZTDeliverable& X3 = ZTDeliverables[4];
const TZTDeliverable& D6 = ZTDeliverables[0];

std::string OpenedLine(const std::wstring& File, bool Ok)
{
    return "open " + ZTStandInQuote(File) + (Ok ? " result=ok" : " result=failed");
}

std::string Usage(const std::string& Message) { return "ide-notify: " + Message + "\nTry 'ide-notify --help'.\n"; }

// A C program's text output with "\r\n" as "\n".
std::string Lines(std::string Text)
{
    Text.erase(std::remove(Text.begin(), Text.end(), '\r'), Text.end());
    return Text;
}

std::wstring BaseName(const std::wstring& Path) { return Path.substr(Path.find_last_of(L"\\/") + 1); }

} // namespace

TEST(IDENotifyPlugin, CommandLinesWithTheirExitCodesOutputAndWhatTheIDEDid)
{
    TZTPluginSession S(X3, {{L"Unit1.pas", "unit Unit1;\r\n"}, {L"-dash.pas", "unit dash;\r\n"}});
    ASSERT_TRUE(S.Enter());
    const std::wstring Folder = S.Folder();
    ASSERT_TRUE(::CreateDirectoryW((Folder + L"\\Sub").c_str(), nullptr));
    ZTWriteFileBytes(Folder + L"\\Sub\\Unit2.pas", "unit Unit2;\r\n");
    const std::wstring Unit1 = Folder + L"\\Unit1.pas";
    const std::wstring Unit2 = Folder + L"\\Sub\\Unit2.pas";
    const std::wstring Leaf = BaseName(Folder);
    ASSERT_EQ(Folder.compare(1, 2, L":\\"), 0) << "a name with a drive letter: " << ZTStandInUtf8(Folder);
    const std::string Self = std::to_string(::GetCurrentProcessId());
    const std::string Accepted = "accepted by 1 of 1 end points\n";

    struct TCase {
        std::wstring Args;
        bool InFolder; // run in the session's folder (else in this process's)
        DWORD ExitCode;
        std::string Output;
        std::wstring Opened; // the file the IDE was asked to open; empty: none
        bool OpenedOk;
        int Line, Col; // the caret afterwards, when opened
    };
    const TCase Cases[] = {
        {L"edit Unit1.pas:100:10", true, 0, Accepted, Unit1, true, 100, 10},
        {L"edit \"" + Unit1 + L":7\"", false, 0, Accepted, Unit1, true, 7, 1},
        {L"edit \"" + Unit2 + L":3:4\"", false, 0, Accepted, Unit2, true, 3, 4},
        {L"edit Sub\\Unit2.pas --line 5 --col 6", true, 0, Accepted, Unit2, true, 5, 6},
        {L"edit \"..\\" + Leaf + L"\\Unit1.pas:9:32767\"", true, 0, Accepted, Unit1, true, 9, 32767},
        {L"edit --line 2 -- -dash.pas", true, 0, Accepted, Folder + L"\\-dash.pas", true, 2, 1},
        // With --line the name is taken whole, ":12" and all: no such file.
        {L"edit Unit1.pas:12 --line 3", true, 0, Accepted, Unit1 + L":12", false, 0, 0},
        {L"edit Unit1.pas:0", true, 2, Usage("line: not a number from 1 to 2147483647: 0"), L"", false, 0, 0},
        {L"edit Unit1.pas:1:0", true, 2, Usage("column: not a number from 1 to 32767: 0"), L"", false, 0, 0},
        {L"edit Unit1.pas:1:32768", true, 2, Usage("column: not a number from 1 to 32767: 32768"), L"", false, 0, 0},
        {L"edit Unit1.pas --col 40000", true, 2, Usage("option --col: not a number from 1 to 32767: 40000"), L"", false,
            0, 0},
        {L"edit Unit1.pas --line 0", true, 2, Usage("option --line: not a number from 1 to 2147483647: 0"), L"", false,
            0, 0},
        {L"edit Unit1.pas --ide 7", true, 2, Usage("option --ide takes 0, 6, 8, 10, 14 or 16: 7"), L"", false, 0, 0},
        {L"status --pid 0", false, 2, Usage("option --pid: not a number from 1 to 4294967295: 0"), L"", false, 0, 0},
        {L"status -- --ide", false, 2, Usage("unexpected argument: --ide"), L"", false, 0, 0},
        {L"status --ide 16", false, 0, Accepted, L"", false, 0, 0},
        {L"status --ide 14", false, 1,
            "accepted by 0 of 1 end points\nide-notify: no end point for IDE version 14; the end points found are "
            "for IDE version 16\n",
            L"", false, 0, 0},
        {L"status --pid " + ZTStandInWide(Self), false, 0, Accepted, L"", false, 0, 0},
        {L"status --pid 4294967295", false, 1,
            "accepted by 0 of 0 end points\nide-notify: no end point named \"TAVOSW IDE\" found in process "
            "4294967295; end points run in process " +
                Self + "\n",
            L"", false, 0, 0},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(ZTStandInUtf8(C.Args));
        S.Host().ClearEvents();
        const TZTToolRun Run = S.RunProgram(ZT_IDE_NOTIFY, C.Args, C.InFolder ? Folder : std::wstring());
        ASSERT_TRUE(Run.Finished);
        EXPECT_EQ(Run.ExitCode, C.ExitCode);
        EXPECT_EQ(Run.Output, C.Output);
        const auto Opened = S.EventsStartingWith("open ");
        if (C.Opened.empty()) {
            EXPECT_TRUE(Opened.empty()) << Opened.front();
            if (C.ExitCode == 2) {
                EXPECT_TRUE(S.EventsStartingWith("request served").empty()) << "nothing is sent";
            }
        } else if (!C.OpenedOk) {
            ASSERT_EQ(Opened.size(), 1u);
            const std::string Expected = OpenedLine(C.Opened, false);
            EXPECT_EQ(Opened[0].substr(0, Expected.size()), Expected);
        } else {
            // Opened now or shown again: in front, with the caret where asked.
            TZTStandInFront Front;
            ASSERT_TRUE(S.Host().Front(Front));
            EXPECT_EQ(Front.FileName, C.Opened);
            EXPECT_EQ(Front.Line, C.Line);
            EXPECT_EQ(Front.Col, C.Col);
        }
    }
}

TEST(IDENotifyPlugin, TheExampleSenderInCOpensAFile)
{
    TZTPluginSession S(X3, {{L"Unit1.pas", "unit Unit1;\r\n"}});
    ASSERT_TRUE(S.Enter());
    const std::wstring Sender = ZTWinePath(ZT_REQUEST_SEND_EXE);
    const std::wstring Unit1 = S.FileBeside(L"Unit1.pas");

    TZTToolRun Run = S.RunProgram(Sender, L"\"" + Unit1 + L"\" 20 5");
    EXPECT_EQ(Run.ExitCode, 0u);
    EXPECT_EQ(Lines(Run.Output), "accepted by 1 of 1 end points\n");
    TZTStandInFront Front;
    ASSERT_TRUE(S.Host().Front(Front));
    EXPECT_EQ(Front.FileName, Unit1);
    EXPECT_EQ(Front.Line, 20);
    EXPECT_EQ(Front.Col, 5);

    // For another IDE version the plug-in refuses it; a bad line is refused by the sender.
    Run = S.RunProgram(Sender, L"\"" + Unit1 + L"\" 30 1 14");
    EXPECT_EQ(Run.ExitCode, 1u);
    EXPECT_EQ(Lines(Run.Output), "accepted by 0 of 1 end points\n");
    Run = S.RunProgram(Sender, L"\"" + Unit1 + L"\" 0 1");
    EXPECT_EQ(Run.ExitCode, 2u);
    ASSERT_TRUE(S.Host().Front(Front));
    EXPECT_EQ(Front.Line, 20);
}

TEST(IDENotifyPlugin, TheExampleSenderInCSendsTheFullNameOfARelativeFile)
{
    TZTPluginSession S(X3, {{L"Unit1.pas", "unit Unit1;\r\n"}});
    ASSERT_TRUE(S.Enter());
    const std::wstring Sender = ZTWinePath(ZT_REQUEST_SEND_EXE);
    const std::wstring Unit1 = S.FileBeside(L"Unit1.pas");
    ASSERT_TRUE(::CreateDirectoryW(S.FileBeside(L"Sub").c_str(), nullptr));

    // Run in the folder of the file, and in a folder below it.
    const struct {
        const wchar_t* Name;
        std::wstring Folder;
        int Line;
    } Cases[] = {{L"Unit1.pas", S.Folder(), 12}, {L"..\\Unit1.pas", S.FileBeside(L"Sub"), 13}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(ZTStandInUtf8(Case.Name));
        S.Host().ClearEvents();
        const TZTToolRun Run =
            S.RunProgram(Sender, std::wstring(Case.Name) + L" " + std::to_wstring(Case.Line) + L" 4", Case.Folder);
        EXPECT_EQ(Run.ExitCode, 0u);
        EXPECT_EQ(Lines(Run.Output), "accepted by 1 of 1 end points\n");
        const auto Opened = S.EventsStartingWith("open ");
        for (const std::string& Line : Opened)
            EXPECT_EQ(Line.rfind(OpenedLine(Unit1, true), 0), 0u) << Line;
        TZTStandInFront Front;
        ASSERT_TRUE(S.Host().Front(Front));
        EXPECT_EQ(Front.FileName, Unit1);
        EXPECT_EQ(Front.Line, Case.Line);
        EXPECT_EQ(Front.Col, 4);
    }
    EXPECT_TRUE(S.Host().Messages().empty());
}

TEST(IDENotifyPlugin, WhoisAndPidTellTwoIDEsOfDifferentGenerationsApart)
{
    // An idehost.exe playing Delphi 6 with its own copy of XRLIDED6 ...
    TZTTempFolder Folder;
    const std::wstring Dll = Folder.Path() + L"\\XRLIDED6.dll";
    ASSERT_TRUE(::CopyFileW(ZTPluginFile(L"XRLIDED6.dll").c_str(), Dll.c_str(), FALSE));
    const std::wstring Unit3 = Folder.Path() + L"\\Unit3.pas";
    ZTWriteFileBytes(Unit3, "unit Unit3;\r\n");
    // Blocks it serves below: whois 1, edit 1, the refused status and the
    // check of its version 2, whois --json 1.
    ZTWriteFileBytes(Folder.Path() + L"\\script.txt", "echo ready\npump-requests 5 60000\ndump\nquit\n");
    TZTChildProcess Host6;
    ASSERT_TRUE(Host6.Start(ZT_IDEHOST, {L"--ide", L"6", L"--script", Folder.Path() + L"\\script.txt", Dll}));
    std::string Line;
    do
        Line = Host6.ReadLine();
    while (!Line.empty() && Line != "echo \"ready\"");
    ASSERT_EQ(Line, "echo \"ready\"");
    const std::string Pid6 = std::to_string(Host6.ProcessId());

    // ... and the plug-in of BDS 10 in this process.
    TZTPluginSession S(X3);
    ASSERT_TRUE(S.Enter());
    const std::string Self = std::to_string(::GetCurrentProcessId());
    wchar_t Program[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, Program, MAX_PATH);

    TZTToolRun Run = S.RunTool(L"whois");
    EXPECT_EQ(Run.ExitCode, 0u) << Run.Output;
    std::vector<std::string> Lines;
    for (size_t At = 0, Next; (Next = Run.Output.find('\n', At)) != std::string::npos; At = Next + 1)
        Lines.push_back(Run.Output.substr(At, Next - At));
    std::sort(Lines.begin(), Lines.end());
    std::vector<std::string> Expected = {"pid=" + Pid6 + " ide=6 program=\"idehost.exe\" title=\"Stand-in IDE 6\"",
        "pid=" + Self + " ide=16 program=\"" + ZTStandInUtf8(BaseName(Program)) + "\" title=\"Stand-in IDE 16\""};
    std::sort(Expected.begin(), Expected.end());
    EXPECT_EQ(Lines, Expected);

    S.Host().ClearEvents();
    Run = S.RunTool(L"edit \"" + Unit3 + L":3:4\" --pid " + ZTStandInWide(Pid6));
    EXPECT_EQ(Run.ExitCode, 0u);
    EXPECT_EQ(Run.Output, "accepted by 1 of 1 end points\n");
    EXPECT_TRUE(S.EventsStartingWith("open ").empty()) << "only the chosen IDE opens it";
    Run = S.RunTool(L"status --ide 16 --pid " + ZTStandInWide(Pid6));
    EXPECT_EQ(Run.ExitCode, 1u);
    EXPECT_EQ(Run.Output,
        "accepted by 0 of 1 end points\nide-notify: no end point for IDE version 16; the end "
        "points found are for IDE version 6\n");
    Run = S.RunTool(L"whois --json --pid " + ZTStandInWide(Pid6));
    EXPECT_EQ(Run.ExitCode, 0u);
    EXPECT_EQ(Run.Output.substr(0, Run.Output.find("\"path\"")),
        "[\n  {\"pid\": " + Pid6 + ", \"ide\": 6, \"program\": \"idehost.exe\", ");

    // The Delphi 6 IDE opened the file at line 3, column 4, and ended.
    std::vector<std::string> Transcript;
    for (Line = Host6.ReadLine(); !Line.empty(); Line = Host6.ReadLine())
        Transcript.push_back(Line);
    EXPECT_EQ(Host6.Wait(false), 0u);
    const std::string Front = "dump front file=" + ZTStandInQuote(Unit3) + " view=source line=3 col=4";
    EXPECT_NE(std::find_if(Transcript.begin(), Transcript.end(),
                  [&](const std::string& L) { return L.compare(0, Front.size(), Front) == 0; }),
        Transcript.end())
        << "no \"" << Front << "\"";
    EXPECT_NE(std::find(Transcript.begin(), Transcript.end(), "pump requests=5 served=5"), Transcript.end());
}

TEST(IDENotifyPlugin, IdehostShowsItsVersion)
{
    TZTChildProcess Host;
    ASSERT_TRUE(Host.Start(ZT_IDEHOST, {L"--version"}));
    EXPECT_EQ(Host.Wait(false), 0u);
    EXPECT_EQ(Host.RestOfOutput(), "idehost " ZT_PROJECT_VERSION "\n");
}
