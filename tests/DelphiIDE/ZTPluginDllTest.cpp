// The five plug-in libraries end to end: each in the stand-in IDE playing
// its own generation, the companion tool (ide-notify.exe) as the sender.
#include "ZTPluginSession.h"

#include "ZTChildProcess.h"
#include "ZTHostObject.h"
#include "ZTHostPtr.h"
#include "ZTTestDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::wstring PluginMenu = L"TAV&O Software";

std::wstring DebuggingText(const std::wstring& File)
{
    return L"The IDE was unable to edit the file \"" + File + L"\" because an application is currently being debugged.";
}

std::wstring FailedText(const std::wstring& File)
{
    return L"The IDE failed to edit the file \"" + File + L"\" for an unspecified reason.";
}

std::string BoxLine(const std::wstring& Text)
{
    return "messagebox caption=\"TAVO Software IDE Wizard\" text=" + ZTStandInQuote(Text) + " flags=16";
}

// The top-level items of the stand-in IDE's main menu; empty when the host
// does not give them.
TZTIntf<IZTMenuItem> MainMenuItems(TZTPluginSession& S)
{
    TZTIntf<IZTMenuItem> Items;
    TZTIntf<INTAServices> NTA = TZTIntf<IBorlandIDEServices>(S.Host().Services()).Query<INTAServices>();
    TZTIntf<IZTMainMenu> MainMenu;
    if (NTA && NTA->GetMainMenu(MainMenu.Put()) == S_OK && MainMenu)
        MainMenu->GetItems(Items.Put());
    return Items;
}

// A top-level item with Caption as an earlier load of the plug-in leaves it
// behind (it carries the plug-in's menu name), put at Index; empty when the
// host refuses it.
TZTIntf<IZTMenuItem> LeaveMenuBehind(TZTPluginSession& S, IZTMenuItem* Items, int32_t Index, const wchar_t* Caption)
{
    TZTIntf<IZTVCLServices> Vcl = TZTIntf<IBorlandIDEServices>(S.Host().Services()).Query<IZTVCLServices>();
    TZTIntf<IZTMenuItem> Stale;
    if (!Vcl || Vcl->CreateMenuItem(Stale.Put()) != S_OK || !Stale)
        return {};
    Stale->SetCaption(Caption);
    Stale->SetName(L"XRLIDEMenu");
    if (Items->Insert(Index, Stale.Get()) != S_OK)
        return {};
    return Stale;
}

// One more message-view line than Before, naming Name with Text, and one
// error box with that text.
void ExpectOneReport(TZTPluginSession& S, size_t Before, const std::wstring& Name, const std::wstring& Text)
{
    ASSERT_EQ(S.Host().Messages().size(), Before + 1);
    const TZTStandInMessage& M = S.Host().Messages().back();
    EXPECT_EQ(M.FileName, Name);
    EXPECT_EQ(M.Text, Text);
    const auto Boxes = S.EventsStartingWith("messagebox");
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].compare(0, BoxLine(Text).size(), BoxLine(Text)), 0) << Boxes[0];
}

// Sends an edit-module request as any other sender would, with the name,
// line and column exactly as given (ide-notify makes names full and refuses
// columns outside 1 to 32767 itself).
void SendRaw(TZTPluginSession& S, const std::wstring& File, long long Line, long long Col)
{
    const TZTToolRun Run = S.RunProgram(ZTWinePath(ZT_PEER_EXE),
        L"send --name \"TAVOSW IDE\" --file \"" + File + L"\" --line " + std::to_wstring(Line) + L" --col " +
            std::to_wstring(Col));
    EXPECT_EQ(Run.Output.substr(0, Run.Output.find_first_of("\r\n")), "results 1") << Run.Output;
}

std::wstring EditArgs(const std::wstring& File, int Line, int Col, const std::wstring& More = L"")
{
    return L"edit \"" + File + L"\" --line " + std::to_wstring(Line) + L" --col " + std::to_wstring(Col) + More;
}

// A services object that is not the IDE's (the entry must refuse it).
struct TOtherServices final : TZTHostObject<IBorlandIDEServices, TZTInterfaces<IBorlandIDEServices>,
                                  TZTBoundIdentifiers, TZTHostLifetime::Kept> {};

class PluginDll : public ::testing::TestWithParam<TZTDeliverable> {
protected:
    static void SetUpTestSuite() { ZTUseOwnTestDesktop(); }
};

} // namespace

TEST_P(PluginDll, EntryWithNullServicesReturnsFalseAndCreatesNothing)
{
    TZTPluginSession S(GetParam(), {{ZTStandInWide(GetParam().Name) + L".ini", "[Main]\r\nShowMenu=1\r\n"}});
    const auto MenuBefore = S.Menu();
    EXPECT_FALSE(S.Enter(nullptr));
    EXPECT_FALSE(S.HasTerminate());
    EXPECT_EQ(ZTListenerCount(), 0);
    EXPECT_EQ(S.Menu(), MenuBefore);
    EXPECT_TRUE(S.EventsStartingWith("error").empty());
}

TEST_P(PluginDll, EntryWithOtherServicesFailsItsAssertionBeforeCreatingAnything)
{
    TZTPluginSession S(GetParam(), {{ZTStandInWide(GetParam().Name) + L".ini", "[Main]\r\nShowMenu=1\r\n"}});
    TOtherServices Other;
    EXPECT_FALSE(S.Enter(&Other));
    EXPECT_FALSE(S.HasTerminate());
    EXPECT_EQ(S.EventsStartingWith("error"),
        std::vector<std::string>{"error class=\"EAssertionFailed\" message=\"Assertion failure\" "
                                 "source=\"DelphiIDE\\\\ZTBorlandWizard\" line=84"});
    EXPECT_EQ(ZTListenerCount(), 0);
    EXPECT_EQ(S.MenuIndex(PluginMenu), -1);
    // Nothing was left behind: the IDE's own services install it cleanly.
    EXPECT_TRUE(S.Enter());
    EXPECT_EQ(ZTListenerCount(), 1);
}

// An entry that fails where the IDE's error report cannot be reached leaves
// its reason in the debug output, after the library's name; one whose
// report reaches the IDE writes none.
TEST_P(PluginDll, AnEntryFailureThatCannotBeReportedLeavesItsReasonInTheDebugOutput)
{
    const std::string Name = GetParam().Name;
    const int OtherGeneration = GetParam().Generation == 16 ? 14 : 16;
    struct TCase {
        const char* What;
        int Generation; // played by the host
        bool Published; // the IDE's global services reference is set
        uint32_t Services; // offered by the host
        bool NullServices; // the entry is called without services
        std::string Debug; // the debug line, or none
        size_t Errors; // reports that reached the IDE
    };
    const TCase Cases[] = {
        {"no global services reference", GetParam().Generation, false, ssvAll, false,
            "debug \"" + Name + ": EAssertionFailed: Assertion failure (DelphiIDE\\\\ZTBorlandWizard, line 84)\"", 0},
        {"another IDE generation", OtherGeneration, true, ssvAll, false,
            "debug \"" + Name + ": EIntfCastError: Interface not supported\"", 0},
        {"no class-library services", GetParam().Generation, true, ssvAll & ~ssvVCL, false,
            "debug \"" + Name + ": EIntfCastError: Interface not supported\"", 0},
        {"null services", GetParam().Generation, true, ssvAll, true,
            "debug \"" + Name + ": INITWIZARD0001 was called without IDE services; the plug-in is not installed\"", 0},
        {"no IDE native services: reported to the IDE", GetParam().Generation, true, ssvAll & ~ssvNTA, false, "", 1},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        TZTPluginSession S({GetParam().Name, Case.Generation});
        S.Host().SetServices(Case.Services);
        S.Host().PublishServices(Case.Published);
        EXPECT_FALSE(Case.NullServices ? S.Enter(nullptr) : S.Enter());
        S.Host().PublishServices(true);
        const auto Debug = S.EventsStartingWith("debug ");
        EXPECT_EQ(Debug, Case.Debug.empty() ? std::vector<std::string>{} : std::vector<std::string>{Case.Debug});
        EXPECT_EQ(S.EventsStartingWith("error ").size(), Case.Errors);
        EXPECT_EQ(ZTListenerCount(), 0);
    }
}

TEST_P(PluginDll, EntryTerminateEntryBuildsFreshObjectsAndTerminateRemovesEverything)
{
    TZTPluginSession S(GetParam(), {{ZTStandInWide(GetParam().Name) + L".ini", "[Main]\r\nShowMenu=1\r\n"}});
    const auto MenuBefore = S.Menu();
    for (int Round = 1; Round <= 2; ++Round) {
        SCOPED_TRACE("round " + std::to_string(Round));
        ASSERT_TRUE(S.Enter());
        EXPECT_TRUE(S.HasTerminate());
        EXPECT_EQ(S.MenuCount(PluginMenu), 1);
        EXPECT_EQ(S.MenuIndex(PluginMenu) + 1, S.MenuIndex(L"&Window"));
        EXPECT_EQ(ZTListenerCount(), 1);
        // The listener carries the build's IDE version number.
        const TZTToolRun Status = S.RunTool(L"status --ide " + std::to_wstring(GetParam().Generation));
        EXPECT_EQ(Status.ExitCode, 0u) << Status.Output;
        const int Other = GetParam().Generation == 16 ? 6 : 16;
        const TZTToolRun OtherStatus = S.RunTool(L"status --ide " + std::to_wstring(Other));
        EXPECT_EQ(OtherStatus.ExitCode, 1u) << OtherStatus.Output;
        S.Terminate();
        EXPECT_EQ(S.Menu(), MenuBefore);
        EXPECT_EQ(ZTListenerCount(), 0);
    }
    EXPECT_TRUE(S.EventsStartingWith("error").empty());
}

TEST_P(PluginDll, AnInstallationFailingPartWayLeavesNothingAndALaterEntryStartsClean)
{
    TZTPluginSession S(GetParam(), {{ZTStandInWide(GetParam().Name) + L".ini", "[Main]\r\nShowMenu=1\r\n"}});
    // Without the IDE's native services the plug-in object cannot be built
    // (settings and string table exist by then).
    S.Host().SetServices(ssvAll & ~ssvNTA);
    EXPECT_FALSE(S.Enter());
    EXPECT_FALSE(S.HasTerminate());
    EXPECT_EQ(S.EventsStartingWith("error class=\"EIntfCastError\"").size(), 1u);
    EXPECT_EQ(ZTListenerCount(), 0);
    S.Host().SetServices(ssvAll);
    EXPECT_TRUE(S.Enter());
    EXPECT_EQ(S.MenuCount(PluginMenu), 1);
    EXPECT_EQ(ZTListenerCount(), 1);
}

TEST_P(PluginDll, WithoutTheIDEsGeneralServicesTheEntryFailsAfterHandingBackTerminate)
{
    TZTPluginSession S(GetParam(), {{ZTStandInWide(GetParam().Name) + L".ini", "[Main]\r\nShowMenu=1\r\n"}});
    const auto MenuBefore = S.Menu();
    S.Host().SetServices(ssvAll & ~ssvOTAServices);
    EXPECT_FALSE(S.Enter());
    EXPECT_EQ(S.EventsStartingWith("error class=\"EIntfCastError\"").size(), 1u);
    // Installed all the same; the IDE can still take it down.
    ASSERT_TRUE(S.HasTerminate());
    EXPECT_EQ(ZTListenerCount(), 1);
    EXPECT_EQ(S.MenuCount(PluginMenu), 1);
    S.Terminate();
    EXPECT_EQ(ZTListenerCount(), 0);
    EXPECT_EQ(S.Menu(), MenuBefore);
}

TEST_P(PluginDll, TheSettingsFileDecidesMenuAndListener)
{
    struct TCase {
        const char* Settings; // null: no settings file
        bool MenuShown;
        bool Listening;
    };
    const TCase Cases[] = {
        {nullptr, false, true},
        {"[Main]\r\nShowMenu=1\r\n", true, true},
        {"[Main]\r\nShowMenu=2\r\n", true, true},
        {"[Main]\r\nShowMenu=x\r\n", false, true},
        {"[Main]\r\nListenNotify=0\r\n", false, false},
        {"[Main]\r\nListenNotify=1\r\nShowMenu=1\r\n[IDE Menu]\r\nMenuCaption=&Analysis\r\n", true, true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Settings ? Case.Settings : "no settings file");
        std::vector<std::pair<std::wstring, std::string>> Files;
        if (Case.Settings)
            Files.emplace_back(ZTStandInWide(GetParam().Name) + L".ini", Case.Settings);
        TZTPluginSession S(GetParam(), Files);
        ASSERT_TRUE(S.Enter());
        const std::wstring Caption = Case.Settings && std::string(Case.Settings).find("Analysis") != std::string::npos
            ? L"&Analysis"
            : PluginMenu;
        if (Case.MenuShown) {
            EXPECT_EQ(S.MenuCount(Caption), 1);
            EXPECT_EQ(S.MenuIndex(Caption) + 1, S.MenuIndex(L"&Window"));
        } else {
            EXPECT_EQ(S.MenuIndex(Caption), -1);
        }
        EXPECT_EQ(ZTListenerCount(), Case.Listening ? 1 : 0);
        const TZTToolRun Status = S.RunTool(L"status");
        EXPECT_EQ(Status.ExitCode, Case.Listening ? 0u : 1u) << Status.Output;
        // Auto-hiding is off by default: no hook, no window moved.
        S.Terminate();
        EXPECT_TRUE(S.EventsStartingWith("form state").empty());
        EXPECT_TRUE(S.EventsStartingWith("error").empty());
    }
}

TEST_P(PluginDll, TerminateLeavesAnUnchangedSettingsFileAsItWas)
{
    const std::string Settings = "; kept as written\r\n[Main]\r\nShowMenu=1\r\nAutoHide=0\r\n";
    const std::wstring Ini = ZTStandInWide(GetParam().Name) + L".ini";
    {
        TZTPluginSession S(GetParam(), {{Ini, Settings}});
        ASSERT_TRUE(S.Enter());
        S.Terminate();
        std::string After;
        ASSERT_TRUE(ZTReadFileBytes(S.FileBeside(Ini), After));
        EXPECT_EQ(After, Settings);
    }
    {
        TZTPluginSession S(GetParam());
        ASSERT_TRUE(S.Enter());
        S.Terminate();
        std::string After;
        EXPECT_FALSE(ZTReadFileBytes(S.FileBeside(Ini), After)) << "no settings file is written";
    }
}

TEST_P(PluginDll, EditModuleRequestsAndTheirOutcomes)
{
    TZTPluginSession S(GetParam());
    ASSERT_TRUE(S.Enter());
    const std::wstring Unit = ZTSampleFile(L"MainUnit.pas");
    const std::wstring Project = ZTSampleFile(L"SampleProject.dpr");
    const std::wstring Package = ZTSampleFile(L"SamplePackage.dpk");
    const std::wstring Missing = ZTSampleFile(L"NoSuchUnit.pas");

    // Outcome 0: the file in front, the caret at line and column, centred.
    TZTToolRun Run = S.RunTool(EditArgs(Unit, 100, 10));
    EXPECT_EQ(Run.ExitCode, 0u) << Run.Output;
    TZTStandInFront Front;
    ASSERT_TRUE(S.Host().Front(Front));
    EXPECT_TRUE(_wcsicmp(Front.FileName.c_str(), Unit.c_str()) == 0) << ZTStandInUtf8(Front.FileName);
    EXPECT_EQ(Front.Line, 100);
    EXPECT_EQ(Front.Col, 10);
    EXPECT_EQ(Front.TopLine, 81);
    EXPECT_TRUE(S.Host().Messages().empty());
    EXPECT_TRUE(S.EventsStartingWith("messagebox").empty());

    struct TCase {
        std::wstring File;
        int Line, Col;
        bool Debugging;
        std::wstring Text;
    };
    const TCase Cases[] = {
        {Missing, 7, 3, false, FailedText(Missing)},
        {Project, 12, 4, true, DebuggingText(Project)},
        {Package, 1, 1, true, DebuggingText(Package)},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(ZTStandInUtf8(Case.Text));
        S.Host().SetDebugging(Case.Debugging);
        S.Host().ClearEvents();
        const size_t Before = S.Host().Messages().size();
        Run = S.RunTool(EditArgs(Case.File, Case.Line, Case.Col));
        EXPECT_EQ(Run.ExitCode, 0u) << Run.Output;
        ASSERT_EQ(S.Host().Messages().size(), Before + 1);
        const TZTStandInMessage& M = S.Host().Messages().back();
        EXPECT_TRUE(M.Tool);
        EXPECT_FALSE(M.ZTService);
        EXPECT_EQ(M.FileName, Case.File);
        EXPECT_EQ(M.Text, Case.Text);
        EXPECT_EQ(M.Prefix, L"TAVOSW IDE");
        EXPECT_EQ(M.Line, Case.Line);
        EXPECT_EQ(M.Column, Case.Col);
        const auto Boxes = S.EventsStartingWith("messagebox");
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].compare(0, BoxLine(Case.Text).size(), BoxLine(Case.Text)), 0) << Boxes[0];
    }
    // The failed and refused requests left the caret where it was.
    ASSERT_TRUE(S.Host().Front(Front));
    EXPECT_EQ(Front.Line, 100);
    EXPECT_EQ(Front.Col, 10);

    // With the debugger active, a unit still opens.
    S.Host().SetDebugging(true);
    const size_t Before = S.Host().Messages().size();
    Run = S.RunTool(EditArgs(Unit, 30, 2));
    EXPECT_EQ(Run.ExitCode, 0u);
    EXPECT_EQ(S.Host().Messages().size(), Before);
    ASSERT_TRUE(S.Host().Front(Front));
    EXPECT_EQ(Front.Line, 30);
    EXPECT_EQ(Front.Col, 2);
    EXPECT_TRUE(S.EventsStartingWith("error").empty());
}

// Names as other senders may send them: "..", ".", "/", a trailing dot or
// blank name the same file as its canonical full name. Each opens that one
// module with the caret placed, and none takes a project or package source
// past the refusal while debugging; reports show the name as received.
TEST_P(PluginDll, ReceivedNamesAreUsedInTheirCanonicalForm)
{
    TZTPluginSession S(GetParam());
    ASSERT_TRUE(S.Enter());
    const std::wstring Unit = ZTSampleFile(L"MainUnit.pas");
    const std::wstring Project = ZTSampleFile(L"SampleProject.dpr");
    std::wstring Slashed = Unit;
    std::replace(Slashed.begin(), Slashed.end(), L'\\', L'/');

    struct TCase {
        const char* What;
        std::wstring Name;
        bool Debugging;
        bool Refused;
    };
    const TCase Cases[] = {
        {"a step up and back", ZTSampleFile(L"..\\SampleProject\\MainUnit.pas"), false, false},
        {"a step that stays", ZTSampleFile(L".\\MainUnit.pas"), false, false},
        {"solidus for reverse solidus", Slashed, false, false},
        {"a trailing dot", Unit + L".", false, false},
        {"a trailing blank", Unit + L" ", false, false},
        {"a unit with a trailing dot while debugging", Unit + L".", true, false},
        {"a project with a trailing dot while debugging", Project + L".", true, true},
        {"a project with a trailing blank while debugging", Project + L" ", true, true},
        {"a package with trailing dots while debugging", ZTSampleFile(L"SamplePackage.dpk.."), true, true},
        {"a project through a step up while debugging", ZTSampleFile(L"..\\SampleProject\\SampleProject.dpr"), true,
            true},
        {"a project's main stream while debugging", Project + L"::$DATA", true, true},
        {"a project's main stream in other letter case while debugging", Project + L"::$data", true, true},
        {"a unit's main stream", Unit + L"::$DATA", false, false},
    };
    int Line = 10;
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        S.Host().SetDebugging(Case.Debugging);
        S.Host().ClearEvents();
        const size_t Before = S.Host().Messages().size();
        ++Line;
        SendRaw(S, Case.Name, Line, 3);
        if (Case.Refused) {
            EXPECT_TRUE(S.EventsStartingWith("open ").empty());
            ExpectOneReport(S, Before, Case.Name, DebuggingText(Case.Name));
            continue;
        }
        EXPECT_EQ(S.Host().Messages().size(), Before);
        EXPECT_TRUE(S.EventsStartingWith("messagebox").empty());
        TZTStandInFront Front;
        ASSERT_TRUE(S.Host().Front(Front));
        EXPECT_TRUE(_wcsicmp(Front.FileName.c_str(), Unit.c_str()) == 0) << ZTStandInUtf8(Front.FileName);
        EXPECT_EQ(Front.Line, Line);
        EXPECT_EQ(Front.Col, 3);
    }
    // The one module, under its own name.
    const std::vector<std::wstring> Modules = S.Host().ModuleFiles();
    ASSERT_EQ(Modules.size(), 1u);
    EXPECT_TRUE(_wcsicmp(Modules[0].c_str(), Unit.c_str()) == 0) << ZTStandInUtf8(Modules[0]);
    EXPECT_TRUE(S.EventsStartingWith("error").empty());
}

// A column from outside is brought into the editor's range (1 to 32767) the
// way a line below 1 becomes 1: the caret is placed, nothing is reported.
TEST_P(PluginDll, PositionsOutsideTheEditorsRangeAreBroughtIntoIt)
{
    TZTPluginSession S(GetParam());
    ASSERT_TRUE(S.Enter());
    const std::wstring Unit = ZTSampleFile(L"MainUnit.pas");

    struct TCase {
        long long Line, Col;
        int CaretLine, CaretCol;
    };
    const TCase Cases[] = {
        {-5, -7, 1, 1},
        {20, 0, 20, 1},
        {21, -40000, 21, 1},
        {22, -2147483647LL - 1, 22, 1},
        {23, 32767, 23, 32767},
        {24, 32768, 24, 32767},
        {25, 40000, 25, 32767},
        {26, 2147483647, 26, 32767},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE("line " + std::to_string(Case.Line) + " column " + std::to_string(Case.Col));
        S.Host().ClearEvents();
        const size_t Before = S.Host().Messages().size();
        SendRaw(S, Unit, Case.Line, Case.Col);
        TZTStandInFront Front;
        ASSERT_TRUE(S.Host().Front(Front));
        EXPECT_EQ(Front.Line, Case.CaretLine);
        EXPECT_EQ(Front.Col, Case.CaretCol);
        EXPECT_EQ(S.Host().Messages().size(), Before);
        EXPECT_TRUE(S.EventsStartingWith("messagebox").empty());
    }
    EXPECT_TRUE(S.EventsStartingWith("error").empty());
}

// Names with characters that only look like ASCII (full-width letters, dots
// and reverse solidus): a best-fit conversion to the code page would turn
// them into the name of the real file beside them, or into a path that
// leaves the folder named. Every build fails them as files that cannot be
// opened and shows the name as received; a name that the code page holds
// opens in every build.
TEST_P(PluginDll, ANameTheCodePageCannotHoldExactlyOpensNoOtherFile)
{
    TZTPluginSession S(GetParam());
    const std::wstring Named = S.FileBeside(L"Named");
    ASSERT_TRUE(::CreateDirectoryW(Named.c_str(), nullptr));
    for (const wchar_t* File : {L"Unit1.pas", L"Outside.pas", L"Caf\u00E9.pas"})
        ZTWriteFileBytes(S.FileBeside(File), "unit Unit1;\r\n");
    ASSERT_TRUE(S.Enter());

    struct TCase {
        const char* What;
        std::wstring Name;
        bool Opens;
    };
    const TCase Cases[] = {
        {"a full-width U beside Unit1.pas", S.FileBeside(L"\uFF35nit1.pas"), false},
        {"full-width dots and reverse solidus out of the folder", Named + L"\\\uFF0E\uFF0E\uFF3COutside.pas", false},
        {"full-width dots and solidus out of the folder", Named + L"\\\uFF0E\uFF0E\uFF0FOutside.pas", false},
        {"an accented letter of the code page", S.FileBeside(L"Caf\u00E9.pas"), true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        // The accented letter is one of the code page 1252 (Wine's default).
        if (Case.Opens && ::GetACP() != 1252)
            continue;
        S.Host().ClearEvents();
        const size_t Before = S.Host().Messages().size();
        const TZTToolRun Run = S.RunTool(EditArgs(Case.Name, 5, 2));
        EXPECT_EQ(Run.ExitCode, 0u) << Run.Output;
        const auto Opened = S.EventsStartingWith("open ");
        if (Case.Opens) {
            ASSERT_EQ(Opened.size(), 1u);
            EXPECT_EQ(Opened[0].rfind("open " + ZTStandInQuote(Case.Name) + " result=ok", 0), 0u) << Opened[0];
            TZTStandInFront Front;
            ASSERT_TRUE(S.Host().Front(Front));
            EXPECT_EQ(Front.FileName, Case.Name);
            EXPECT_EQ(Front.Line, 5);
            EXPECT_EQ(S.Host().Messages().size(), Before);
            continue;
        }
        for (const std::string& Line : Opened)
            EXPECT_EQ(Line.find("result=ok"), std::string::npos) << Line;
        ExpectOneReport(S, Before, Case.Name, FailedText(Case.Name));
    }
    // Neither Unit1.pas nor Outside.pas was opened.
    std::vector<std::wstring> Opened;
    if (::GetACP() == 1252)
        Opened.push_back(S.FileBeside(L"Caf\u00E9.pas"));
    EXPECT_EQ(S.Host().ModuleFiles(), Opened);
    EXPECT_TRUE(S.EventsStartingWith("error").empty());
}

TEST_P(PluginDll, ATranslationFileBesideThePluginChangesTheTexts)
{
    const std::string Translation =
        "[TAVOSW IDE Translation File]\r\nVersion=1\r\n[English]\r\n"
        "10001=Version\r\n20002=Could not open %s here (%A)\r\n";
    TZTPluginSession S(GetParam(), {{L"English.lng", Translation}});
    ASSERT_TRUE(S.Enter());
    const std::wstring Missing = ZTSampleFile(L"NoSuchUnit.pas");
    const TZTToolRun Run = S.RunTool(EditArgs(Missing, 1, 1));
    EXPECT_EQ(Run.ExitCode, 0u) << Run.Output;
    ASSERT_EQ(S.Host().Messages().size(), 1u);
    EXPECT_EQ(S.Host().Messages()[0].Text, L"Could not open " + Missing + L" here (TAVOSW IDE)");
}

// A path longer than the classic 260 characters is a whole name: the
// settings and the translation file are those beside the library.
TEST_P(PluginDll, ALibraryDeeperThan260CharactersFindsItsFilesBesideIt)
{
    std::wstring Deep;
    for (wchar_t Level = L'a'; Level < L'a' + 6; ++Level)
        Deep += (Deep.empty() ? L"" : L"\\") + std::wstring(45, Level);
    const std::string Translation =
        "[TAVOSW IDE Translation File]\r\nVersion=1\r\n[English]\r\n"
        "10001=Version\r\n20002=Deep: %s\r\n";
    TZTPluginSession S(GetParam(),
        {{ZTStandInWide(GetParam().Name) + L".ini", "[Main]\r\nShowMenu=1\r\n[IDE Menu]\r\nMenuCaption=&Deep Menu\r\n"},
            {L"English.lng", Translation}},
        40, Deep);
    ASSERT_GT(S.FileBeside(ZTStandInWide(GetParam().Name) + L".dll").size(), 300u);
    ASSERT_TRUE(S.Enter());
    EXPECT_EQ(S.MenuIndex(L"&Deep Menu") + 1, S.MenuIndex(L"&Window"));
    const std::wstring Missing = ZTSampleFile(L"NoSuchUnit.pas");
    const TZTToolRun Run = S.RunTool(EditArgs(Missing, 1, 1));
    EXPECT_EQ(Run.ExitCode, 0u) << Run.Output;
    ASSERT_EQ(S.Host().Messages().size(), 1u);
    EXPECT_EQ(S.Host().Messages()[0].Text, L"Deep: " + Missing);
    EXPECT_TRUE(S.EventsStartingWith("error").empty());
}

TEST_P(PluginDll, PercentSequencesOfATranslatedTextAreNeverAFormat)
{
    const std::string Translation =
        "[TAVOSW IDE Translation File]\r\nVersion=1\r\n[English]\r\n"
        "10001=Version\r\n20002=%n%x%d %s 100%%\r\n";
    TZTPluginSession S(GetParam(), {{L"English.lng", Translation}});
    ASSERT_TRUE(S.Enter());
    const std::wstring Missing = ZTSampleFile(L"NoSuchUnit.pas");
    S.RunTool(EditArgs(Missing, 1, 1));
    ASSERT_EQ(S.Host().Messages().size(), 1u);
    EXPECT_EQ(S.Host().Messages()[0].Text, L"%n%x%d " + Missing + L" 100%");
}

TEST_P(PluginDll, TheMenuStandsBeforeHelpWithoutWindowAndReplacesAnItemItLeftBehind)
{
    TZTPluginSession S(GetParam(), {{ZTStandInWide(GetParam().Name) + L".ini", "[Main]\r\nShowMenu=1\r\n"}});
    const TZTIntf<IZTMenuItem> Items = MainMenuItems(S);
    ASSERT_TRUE(Items);
    TZTIntf<IZTMenuItem> Window;
    ASSERT_EQ(Items->Find(L"Window", Window.Put()), S_OK);
    ASSERT_EQ(Items->Remove(Window.Get()), S_OK);
    // A menu of the same caption left behind by an earlier load: it carries
    // the name the plug-in gives its menu.
    const TZTIntf<IZTMenuItem> Stale = LeaveMenuBehind(S, Items.Get(), 0, PluginMenu.c_str());
    ASSERT_TRUE(Stale);

    ASSERT_TRUE(S.Enter());
    EXPECT_EQ(S.MenuCount(PluginMenu), 1);
    EXPECT_EQ(S.MenuIndex(PluginMenu) + 1, S.MenuIndex(L"&Help"));
    EXPECT_EQ(Stale->GetMenuIndex(), -1) << "the stale item is detached";
    TZTIntf<IZTMenuItem> Mine;
    ASSERT_EQ(Items->Find(PluginMenu.c_str(), Mine.Put()), S_OK);
    EXPECT_EQ(Mine->GetCount(), 3);
    EXPECT_EQ(ZTStandInUtf8(ZTTakeBStr(Mine->GetName())), "XRLIDEMenu");
}

TEST_P(PluginDll, AnIDEMenuOfThePluginsCaptionStaysThroughInstallAndTerminate)
{
    const std::vector<std::wstring> IDEMenu = {
        L"&File", L"&Edit", L"&Search", L"&View", L"&Project", L"&Run", L"&Component", L"&Tools", L"&Window", L"&Help"};
    struct TCase {
        const char* Caption; // the setting "MenuCaption"
        const wchar_t* Before; // the IDE menu the plug-in's stands before
        const wchar_t* Stale; // caption of an item the plug-in left behind, or null
    } const Cases[] = {
        {"&Window", L"&Window", nullptr},
        {"Window", L"&Window", nullptr},
        {"&Help", L"&Window", nullptr},
        {"&File", L"&Window", nullptr},
        {"&Window", L"&Window", L"TAV&O Software"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string(Case.Caption) + (Case.Stale ? " with a stale item" : ""));
        TZTPluginSession S(GetParam(),
            {{ZTStandInWide(GetParam().Name) + L".ini",
                std::string("[Main]\r\nShowMenu=1\r\n[IDE Menu]\r\nMenuCaption=") + Case.Caption + "\r\n"}});
        ASSERT_EQ(S.Menu(), IDEMenu);
        const TZTIntf<IZTMenuItem> Items = MainMenuItems(S);
        ASSERT_TRUE(Items);
        // The IDE's own items, to see that the very same ones stay.
        std::vector<TZTIntf<IZTMenuItem>> Own(IDEMenu.size());
        for (int32_t I = 0; I < static_cast<int32_t>(Own.size()); ++I)
            ASSERT_EQ(Items->GetItem(I, Own[static_cast<size_t>(I)].Put()), S_OK);
        TZTIntf<IZTMenuItem> Stale;
        if (Case.Stale) {
            Stale = LeaveMenuBehind(S, Items.Get(), 2, Case.Stale);
            ASSERT_TRUE(Stale);
        }

        ASSERT_TRUE(S.Enter());
        std::vector<std::wstring> Expected = IDEMenu;
        const auto Before = std::find(Expected.begin(), Expected.end(), std::wstring(Case.Before));
        Expected.insert(Before, ZTStandInWide(Case.Caption));
        EXPECT_EQ(S.Menu(), Expected);
        if (Stale) {
            EXPECT_EQ(Stale->GetMenuIndex(), -1) << "the stale item is detached";
        }
        for (const TZTIntf<IZTMenuItem>& Item : Own)
            EXPECT_NE(Item->GetMenuIndex(), -1) << ZTStandInUtf8(ZTTakeBStr(Item->GetCaption()));

        S.Terminate();
        EXPECT_EQ(S.Menu(), IDEMenu);
        for (size_t I = 0; I < Own.size(); ++I)
            EXPECT_EQ(Own[I]->GetMenuIndex(), static_cast<int32_t>(I)) << ZTStandInUtf8(IDEMenu[I]);
        EXPECT_TRUE(S.EventsStartingWith("error").empty());
    }
}

TEST_P(PluginDll, TheMenuOptionsWriteTheirTitlesAndGoToLine100)
{
    TZTPluginSession S(GetParam(), {{ZTStandInWide(GetParam().Name) + L".ini", "[Main]\r\nShowMenu=1\r\n"}});
    ASSERT_TRUE(S.Enter());
    const std::wstring Menu = PluginMenu + L"|";

    ASSERT_TRUE(S.Host().ClickMenu(Menu + L"Pelkin's 1st thing"));
    ASSERT_TRUE(S.Host().ClickMenu(Menu + L"Pelkin's 2nd thing"));
    ASSERT_TRUE(S.Host().ClickMenuViaAction(Menu + L"Pelkin's 2nd thing", L"Second action", 7));
    std::vector<std::wstring> Titles;
    for (const TZTStandInMessage& M : S.Host().Messages()) {
        EXPECT_FALSE(M.Tool);
        Titles.push_back(M.Text);
    }
    EXPECT_EQ(Titles, (std::vector<std::wstring>{L"** 1 ** TMenuItem", L"Pelkin's 2nd thing 0", L"Second action 7"}));

    // Without a source editor nothing happens.
    S.Host().ClearEvents();
    ASSERT_TRUE(S.Host().ClickMenu(Menu + L"Go to line 100 column 10"));
    EXPECT_TRUE(S.EventsStartingWith("view").empty());
    EXPECT_TRUE(S.EventsStartingWith("error").empty());

    ASSERT_TRUE(S.Host().OpenFile(ZTSampleFile(L"MainUnit.pas")));
    ASSERT_TRUE(S.Host().ClickMenu(Menu + L"Go to line 100 column 10"));
    TZTStandInFront Front;
    ASSERT_TRUE(S.Host().Front(Front));
    EXPECT_EQ(Front.Line, 100);
    EXPECT_EQ(Front.Col, 10);
    EXPECT_EQ(Front.TopLine, 81);
    EXPECT_EQ(S.EventsStartingWith("view move-cursor-to-view").size(), 1u);
    EXPECT_TRUE(S.EventsStartingWith("error").empty());
}

TEST_P(PluginDll, AnErrorInAClickHandlerGoesToTheIDEsErrorReport)
{
    TZTPluginSession S(GetParam(), {{ZTStandInWide(GetParam().Name) + L".ini", "[Main]\r\nShowMenu=1\r\n"}});
    ASSERT_TRUE(S.Enter());
    const TZTIntf<IZTMenuItem> Items = MainMenuItems(S);
    ASSERT_TRUE(Items);
    TZTIntf<IZTMenuItem> Mine, Option2;
    ASSERT_EQ(Items->Find(PluginMenu.c_str(), Mine.Put()), S_OK);
    ASSERT_EQ(Mine->GetItem(1, Option2.Put()), S_OK);
    TZTNotifyEvent Handler{};
    Option2->GetOnClick(&Handler);
    ASSERT_TRUE(ZTAssigned(Handler));
    // A sender that is neither an action nor a menu item fails the class
    // conversion inside the handler; the error reaches the IDE's report.
    ZTCallNotify(Handler, S.Host().Form(L"AppBuilder"));
    EXPECT_EQ(S.EventsStartingWith("error"),
        std::vector<std::string>{"error class=\"EInvalidCast\" message=\"Invalid class typecast\""});
    EXPECT_TRUE(S.Host().Messages().empty());
    // The plug-in goes on working.
    ASSERT_TRUE(S.Host().ClickMenu(PluginMenu + L"|Pelkin's 1st thing"));
    EXPECT_EQ(S.Host().Messages().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Deliverables, PluginDll, ::testing::ValuesIn(ZTDeliverables), TZTDeliverableName());
