// The plug-in (a copy of XRLIDEX3 with auto-hiding on) in idehost.exe, in the
// IDE states the stand-in reaches from a script and its command line: tool
// windows docked at the bottom before the plug-in starts, a maximised main
// window, and an error box that stays open while its sender waits.
#include "ZTChildProcess.h"
#include "ZTLoadLines.h"
#include "ZTTempFolder.h"
#include "ZTTestDesktop.h"
#include "ZTTestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

namespace {

struct TIDERun {
    DWORD ExitCode = ~0u;
    std::vector<std::string> Lines;
};

// A form as a "dump form" line shows it.
struct TFormDump {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    std::string State;
    bool operator==(const TFormDump& O) const
    {
        return Left == O.Left && Top == O.Top && Right == O.Right && Bottom == O.Bottom && State == O.State;
    }
};

std::ostream& operator<<(std::ostream& Out, const TFormDump& F)
{
    return Out << F.Left << "," << F.Top << "," << F.Right << "," << F.Bottom << " " << F.State;
}

// The Index-th "dump form NAME" line (from 0); false when there is none.
bool FindDump(const std::vector<std::string>& Lines, const std::string& Name, size_t Index, TFormDump& Form)
{
    const std::string Prefix = "dump form " + Name + " ";
    for (const std::string& L : Lines) {
        if (L.compare(0, Prefix.size(), Prefix) != 0 || Index-- > 0)
            continue;
        char State[16] = {};
        return std::sscanf(L.c_str() + Prefix.size(), "left=%d top=%d right=%d bottom=%d state=%15s", &Form.Left,
                   &Form.Top, &Form.Right, &Form.Bottom, State) == 5 &&
            (Form.State = State, true);
    }
    return false;
}

TFormDump Dump(const std::vector<std::string>& Lines, const std::string& Name, size_t Index)
{
    TFormDump F;
    EXPECT_TRUE(FindDump(Lines, Name, Index, F)) << "dump " << Index << " of " << Name;
    return F;
}

// The position of the first line from From on that equals Line (that starts
// with Prefix), or npos.
size_t Position(const std::vector<std::string>& Lines, const std::string& Line, size_t From = 0)
{
    for (size_t I = From; I < Lines.size(); ++I)
        if (Lines[I] == Line)
            return I;
    return std::string::npos;
}

size_t PositionOfPrefix(const std::vector<std::string>& Lines, const std::string& Prefix)
{
    for (size_t I = 0; I < Lines.size(); ++I)
        if (Lines[I].compare(0, Prefix.size(), Prefix) == 0)
            return I;
    return std::string::npos;
}

std::string Transcript(const std::vector<std::string>& Lines)
{
    std::ostringstream All;
    for (const std::string& L : Lines)
        All << L << "\n";
    return All.str();
}

// Shown and hidden places of the two windows (1024 x 768 screen, 3 pixels left).
const TFormDump MainShown{0, 0, 1024, 200, "normal"};
const TFormDump MainHidden{0, -197, 1024, 3, "normal"};
const TFormDump InspectorShown{0, 0, 250, 768, "normal"};
const TFormDump InspectorHidden{-247, 0, 3, 768, "normal"};

// The three windows up, then the cursor far from both edges (over the dock site).
const std::string ShowAll = "show DockSite\nshow inspector\nshow main\n";

// idehost.exe with a private copy of XRLIDEX3 whose settings switch
// auto-hiding on; the script comes on standard input.
class TIDESession {
public:
    TZTTempFolder Folder{"states"};

    TIDESession()
    {
        EXPECT_TRUE(::CopyFileW(ZTPluginFile(L"XRLIDEX3.dll").c_str(), Folder.File(L"XRLIDEX3.dll").c_str(), FALSE));
        HANDLE Ini =
            ::CreateFileW(Folder.File(L"XRLIDEX3.ini").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        EXPECT_NE(Ini, INVALID_HANDLE_VALUE);
        const char Settings[] = "[Main]\r\nAutoHide=1\r\n";
        DWORD Written = 0;
        ::WriteFile(Ini, Settings, sizeof Settings - 1, &Written, nullptr);
        ::CloseHandle(Ini);
    }

    // Starts the IDE with Options before the library's name.
    bool Start(TZTChildProcess& Host, const std::wstring& Options, const std::string& Script)
    {
        if (!Host.StartCommand(ZT_IDEHOST, L"--ide 16 " + Options + L" \"" + Folder.File(L"XRLIDEX3.dll") + L"\"",
                TZTChildOptions().WithInput().MergingErrors()))
            return false;
        Host.Write(Script);
        Host.CloseInput();
        return true;
    }

    static TIDERun Finish(TZTChildProcess& Host)
    {
        TIDERun R;
        R.ExitCode = Host.Wait(false, 60000);
        EXPECT_TRUE(Host.WaitForLine([](const std::string& L) { return L.compare(0, 10, "host exit ") == 0; }, 10000));
        R.Lines = Host.Lines();
        return R;
    }

    TIDERun Run(const std::wstring& Options, const std::string& Script)
    {
        TZTChildProcess Host;
        EXPECT_TRUE(Start(Host, Options, Script));
        return Finish(Host);
    }
};

class StandInStates : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZTUseOwnTestDesktop(); }
};

} // namespace

TEST_F(StandInStates, TheMainWindowIsNotAutoHiddenWhileToolWindowsAreDockedAtItsBottomWhenAutoHidingStarts)
{
    struct {
        const char* Name;
        const wchar_t* Options;
        const char* BeforeTheMove; // script lines after the windows came up
        TFormDump Main;
    } const Cases[] = {
        {"nothing docked", L"", "", MainHidden},
        {"one docked before the plug-in starts", L"--before-load \"dock 1\"", "", MainShown},
        {"docked only after the start", L"", "dock 1\n", MainHidden},
        {"emptied after the start", L"--before-load \"dock 2\"", "dock 0\n", MainShown},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TIDESession S;
        const TIDERun R = S.Run(C.Options, ShowAll + C.BeforeTheMove + "mouse 500 400\ndump\nquit\n");
        SCOPED_TRACE(Transcript(R.Lines));
        EXPECT_EQ(R.ExitCode, 0u);
        ASSERT_NE(Position(R.Lines, "mouse x=500 y=400 delivered"), std::string::npos);
        EXPECT_EQ(Dump(R.Lines, "AppBuilder", 0), C.Main);
        // The object inspector auto-hides either way.
        EXPECT_EQ(Dump(R.Lines, "PropertyInspector", 0), InspectorHidden);
    }
    // The controls docked before the start are there when the plug-in loads.
    TIDESession S;
    const TIDERun R = S.Run(L"--before-load \"dock 1\"", "quit\n");
    EXPECT_LT(Position(R.Lines, "dock controls=1"), PositionOfPrefix(R.Lines, "plugin load "));
}

TEST_F(StandInStates, AMaximisedMainWindowComesBackAtTheTopEdgeAndStaysWhileItFillsTheScreen)
{
    TIDESession S;
    const TIDERun R = S.Run(L"",
        ShowAll +
            "mouse 500 400\n" // both hidden
            "state main maximized\n" // the plug-in still counts the main window hidden
            "dump\n"
            "mouse 500 1\n" // its strip: revealed
            "dump\n"
            "mouse 500 700\n" // never 50 pixels below a window as high as the screen
            "dump\n"
            "quit\n");
    SCOPED_TRACE(Transcript(R.Lines));
    EXPECT_EQ(R.ExitCode, 0u);
    const TFormDump Maximised = Dump(R.Lines, "AppBuilder", 0);
    EXPECT_EQ(Maximised.State, "maximized");
    EXPECT_GE(Maximised.Bottom - Maximised.Top, 768);
    // Revealed like a normal window: stretched across the top edge, Top 0,
    // brought to the front, still maximised.
    const TFormDump Revealed{0, 0, 1024, Maximised.Bottom - Maximised.Top, "maximized"};
    EXPECT_EQ(Dump(R.Lines, "AppBuilder", 1), Revealed);
    EXPECT_LT(Position(R.Lines, "form front AppBuilder"), Position(R.Lines, "mouse x=500 y=1 delivered"));
    EXPECT_EQ(Dump(R.Lines, "AppBuilder", 2), Revealed);
    EXPECT_EQ(Dump(R.Lines, "PropertyInspector", 2), InspectorHidden);
    // At terminate the window state it had when the plug-in started comes back.
    const size_t Terminate = Position(R.Lines, "plugin terminate");
    ASSERT_NE(Terminate, std::string::npos);
    EXPECT_GT(Position(R.Lines, "form state AppBuilder normal"), Terminate);
}

TEST_F(StandInStates, AMainWindowMaximisedBeforeThePluginStartsStaysAndGetsItsStateBackAtTerminate)
{
    TIDESession S;
    const TIDERun R = S.Run(L"--before-load \"state main maximized\"", ShowAll + "dump\nmouse 500 400\ndump\nquit\n");
    SCOPED_TRACE(Transcript(R.Lines));
    EXPECT_EQ(R.ExitCode, 0u);
    EXPECT_LT(Position(R.Lines, "form state AppBuilder maximized"), PositionOfPrefix(R.Lines, "plugin load "));
    const TFormDump Maximised = Dump(R.Lines, "AppBuilder", 0);
    EXPECT_EQ(Maximised.State, "maximized");
    EXPECT_EQ(Dump(R.Lines, "PropertyInspector", 0), InspectorShown);
    EXPECT_NE(Position(R.Lines, "mouse x=500 y=400 delivered"), std::string::npos);
    EXPECT_EQ(Dump(R.Lines, "AppBuilder", 1), Maximised);
    EXPECT_EQ(Dump(R.Lines, "PropertyInspector", 1), InspectorHidden);
    // The saved window state is maximised: terminate writes it back, then the
    // inspector's normal one.
    const size_t Terminate = Position(R.Lines, "plugin terminate");
    const size_t MainBack = Position(R.Lines, "form state AppBuilder maximized", Terminate);
    EXPECT_NE(Terminate, std::string::npos);
    EXPECT_NE(MainBack, std::string::npos);
    EXPECT_LT(MainBack, Position(R.Lines, "form state PropertyInspector normal"));
}

TEST_F(StandInStates, TheSenderOfARequestThatFailsHasItsAnswerWhileTheErrorBoxIsUp)
{
    TIDESession S;
    const std::wstring Missing = S.Folder.File(L"Missing.pas");
    TZTChildProcess Host;
    // The box would close by itself after ten minutes; the test answers it.
    ASSERT_TRUE(S.Start(Host, L"", "answer 0 after 600000\necho ready\npump-requests 1\ndump\nquit\n"));
    ASSERT_TRUE(Host.WaitForLine("echo \"ready\""));

    TZTChildProcess Sender;
    ASSERT_TRUE(
        Sender.StartCommand(ZT_IDE_NOTIFY, L"edit \"" + Missing + L"\" --line 7", TZTChildOptions().MergingErrors()));
    ASSERT_TRUE(
        Host.WaitForLine([](const std::string& L) { return L.compare(0, 20, "messagebox caption=\"") == 0; }, 30000));
    // The sender was answered before the request was carried out: it ends
    // while the box is up, which only the user closes.
    EXPECT_EQ(Sender.Wait(false, 30000), 0u);
    EXPECT_TRUE(Sender.WaitForLine("accepted by 1 of 1 end points", 10000));
    HWND Box = ::FindWindowW(L"#32770", L"TAVO Software IDE Wizard");
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(ZTCountPrefix(Host.Lines(), "messagebox closed"), 0u);

    // The user answers the box.
    ::PostMessageW(Box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(Box, IDOK)));

    const TIDERun R = TIDESession::Finish(Host);
    SCOPED_TRACE(Transcript(R.Lines));
    EXPECT_EQ(R.ExitCode, 0u);
    std::string Quoted;
    for (wchar_t C : Missing) {
        if (C == L'\\')
            Quoted += '\\';
        Quoted += static_cast<char>(C);
    }
    const std::string Text = "The IDE failed to edit the file \\\"" + Quoted + "\\\" for an unspecified reason.";
    const size_t Tool = PositionOfPrefix(R.Lines, "message tool file=\"" + Quoted + "\" text=\"" + Text + "\"");
    const size_t Shown = Position(R.Lines,
        "messagebox caption=\"TAVO Software IDE Wizard\" text=\"" + Text + "\" flags=16 answer=1 after=600000");
    const size_t Closed = Position(R.Lines, "messagebox closed");
    const size_t Served = PositionOfPrefix(R.Lines, "request served ");
    EXPECT_LT(Tool, Shown);
    EXPECT_LT(Shown, Closed);
    // The end point's handling of the block ends once the box is gone.
    EXPECT_LT(Closed, Served);
    EXPECT_NE(Served, std::string::npos);
}

TEST_F(StandInStates, ARefusedCommandBeforeTheLoadIsReportedAndThePluginStartsAllTheSame)
{
    TIDESession S;
    const TIDERun R = S.Run(L"--before-load \"state main upside-down\" --before-load \"dock 1\"", "quit\n");
    SCOPED_TRACE(Transcript(R.Lines));
    EXPECT_EQ(R.ExitCode, 2u);
    const size_t Refused = Position(R.Lines, "script error bad-argument command=\"state main upside-down\"");
    EXPECT_LT(Refused, Position(R.Lines, "dock controls=1"));
    EXPECT_LT(Position(R.Lines, "dock controls=1"), PositionOfPrefix(R.Lines, "plugin load "));
    EXPECT_NE(Position(R.Lines, "plugin init result=1 terminate=set"), std::string::npos);
    EXPECT_EQ(R.Lines.back(), "host exit status=2");
}
