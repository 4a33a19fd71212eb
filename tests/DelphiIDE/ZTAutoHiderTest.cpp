#include "ZTAutoHider.h"
#include "WinTestHost.h"
#include "ZTErrors.h"
#include "ZTHostQuery.h"
#include "ZTSysCalls.h"
#include "ZTTestAssertions.h"
#include "ZTTestDesktop.h"
#include "ZTTestRects.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

template <typename F>
void ExpectAssertion(F&& Action, const std::string& Message, int Line)
{
    ZTExpectAssertionFailure(Action, Message, "DelphiIDE\\ZTAutoHider", Line);
}

// Hook installations and removals, passed on to the real calls.
int HookSets = 0;
int HookClears = 0;
decltype(ZTSys.SetWindowsHookEx) RealSet = ZTSys.SetWindowsHookEx;
decltype(ZTSys.UnhookWindowsHookEx) RealUnhook = ZTSys.UnhookWindowsHookEx;
HHOOK WINAPI CountingSet(int HookId, HOOKPROC Proc, HINSTANCE Module, DWORD ThreadId)
{
    ++HookSets;
    return RealSet(HookId, Proc, Module, ThreadId);
}
BOOL WINAPI CountingUnhook(HHOOK Hook)
{
    ++HookClears;
    return RealUnhook(Hook);
}

// Saved bounds of the two IDE windows and where auto-hiding puts them.
const RECT MainSaved = ZTRect(100, 60, 700, 210); // 600 x 150
const RECT MainShown = ZTRect(0, 0, 1024, 150);
const RECT MainHidden = ZTRect(0, -147, 1024, 3);
const RECT MainStretched = ZTRect(0, 60, 1024, 210);
const RECT InspectorSaved = ZTRect(20, 300, 220, 600); // 200 x 300
const RECT InspectorShown = ZTRect(0, 0, 200, 768);
const RECT InspectorHidden = ZTRect(-197, 0, 3, 768);
const RECT InspectorStretched = ZTRect(20, 0, 220, 768);

class AutoHider : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZTUseOwnTestDesktop();
        HookSets = HookClears = 0;
    }

    void TearDown() override
    {
        delete Hider;
        EXPECT_EQ(TAutoHider::Instance(), nullptr);
    }

    // The IDE: an editor window with a caption, the main window "AppBuilder"
    // with its empty "DockBottomPanel", and the object inspector, owned by the
    // application or (InspectorInMain) by the main window.
    void BuildIDE(bool InspectorInMain = false)
    {
        Editor = Host.AddForm(L"EditWindow_0");
        Editor->CreateWindowAt(ZTRect(300, 400, 1000, 700), nullptr, true);
        Main = Host.AddForm(L"AppBuilder");
        Main->CreateWindowAt(MainSaved);
        Host.SetMainForm(Main);
        Panel = Host.AddForm(L"DockBottomPanel", Main, false);
        Inspector = Host.AddForm(L"PropertyInspector", InspectorInMain ? Main : nullptr);
        Inspector->CreateWindowAt(InspectorSaved);
    }

    TWinTestHost Host;
    TWinTestControl* Editor = nullptr;
    TWinTestControl* Main = nullptr;
    TWinTestControl* Panel = nullptr;
    TWinTestControl* Inspector = nullptr;
    TAutoHider* Hider = nullptr;
    ZTScopedSysCall<decltype(ZTSys.SetWindowsHookEx)> FSet{ZTSys.SetWindowsHookEx, &CountingSet};
    ZTScopedSysCall<decltype(ZTSys.UnhookWindowsHookEx)> FUnhook{ZTSys.UnhookWindowsHookEx, &CountingUnhook};
};

} // namespace

TEST_F(AutoHider, WithoutTheMainWindowNoInstanceIsMade)
{
    ExpectAssertion([] { GetAutoHider(16, true); }, "Unable to locate the AppBuilder toolbar", 656);
    EXPECT_EQ(TAutoHider::Instance(), nullptr);

    // A component of that name that is no form: the class library's cast error.
    TWinTestControl* NotAForm = Host.AddForm(L"AppBuilder", nullptr, false);
    EXPECT_THROW(GetAutoHider(16, true), EZTInvalidCast);
    EXPECT_EQ(TAutoHider::Instance(), nullptr);
    TZTNotifyEvent Show{}, Destroy{};
    NotAForm->GetOnShow(&Show);
    NotAForm->GetOnDestroy(&Destroy);
    EXPECT_FALSE(ZTAssigned(Show));
    EXPECT_FALSE(ZTAssigned(Destroy));
    EXPECT_EQ(HookSets, 0);
}

TEST_F(AutoHider, OneInstanceOnly)
{
    BuildIDE();
    Hider = GetAutoHider(6, false);
    ASSERT_NE(Hider, nullptr);
    EXPECT_EQ(TAutoHider::Instance(), Hider);
    ExpectAssertion([] { TAutoHider Second(16); }, "Assertion failure", 645);
    EXPECT_EQ(TAutoHider::Instance(), Hider);

    // A second call gives the same instance, applies Enabled, ignores the version.
    EXPECT_EQ(GetAutoHider(16, true), Hider);
    EXPECT_TRUE(Hider->Enabled());
    EXPECT_EQ(GetAutoHider(16, true), Hider);
    EXPECT_EQ(HookSets, 1);
    Main->Show();
    ASSERT_NE(Hider->LeftAutoHideForm(), nullptr);
    EXPECT_FALSE(Hider->LeftAutoHideForm()->HideWhenActive());
}

TEST_F(AutoHider, HandlersOfTheMainWindow)
{
    BuildIDE();
    TWinTestHandler OldShow, OldDestroy;
    TZTNotifyEvent OldShowEvent = OldShow.Event(), OldDestroyEvent = OldDestroy.Event();
    Main->SetOnShow(&OldShowEvent);
    Main->SetOnDestroy(&OldDestroyEvent);

    Hider = GetAutoHider(16, false);
    TAutoHideForm* Top = Hider->TopAutoHideForm();
    ASSERT_NE(Top, nullptr);
    EXPECT_EQ(Top->Form(), static_cast<IZTForm*>(Main));
    EXPECT_TRUE(Top->HideWhenActive());
    EXPECT_TRUE(Top->StretchToEdge());
    EXPECT_FALSE(Top->Enabled());
    EXPECT_EQ(Hider->LeftAutoHideForm(), nullptr);
    // Disabled: nothing was stretched.
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainSaved));

    // The destroy handler is the main window's own again; the show handler is taken.
    TZTNotifyEvent Now{};
    Main->GetOnDestroy(&Now);
    EXPECT_TRUE(Now == OldDestroyEvent);
    Main->GetOnShow(&Now);
    EXPECT_TRUE(Now != OldShowEvent);

    // First showing: the previous handler once, with the same sender, and back in place.
    Main->Show();
    EXPECT_EQ(OldShow.Calls, 1);
    EXPECT_EQ(OldShow.LastSender, static_cast<IZTComponent*>(Main));
    Main->GetOnShow(&Now);
    EXPECT_TRUE(Now == OldShowEvent);
    TAutoHideForm* Left = Hider->LeftAutoHideForm();
    ASSERT_NE(Left, nullptr);
    EXPECT_EQ(Left->Form(), static_cast<IZTForm*>(Inspector));
    EXPECT_FALSE(Left->Enabled());
    EXPECT_TRUE(Left->StretchToEdge());
    Main->Show();
    EXPECT_EQ(OldShow.Calls, 2);
    EXPECT_EQ(Hider->LeftAutoHideForm(), Left);

    // Teardown puts the inspector's destroy handler back as well.
    TZTNotifyEvent InspectorOld{};
    Inspector->GetOnDestroy(&Now);
    EXPECT_TRUE(Now != InspectorOld);
    delete Hider;
    Hider = nullptr;
    Inspector->GetOnDestroy(&Now);
    EXPECT_FALSE(ZTAssigned(Now));
    Main->GetOnShow(&Now);
    EXPECT_TRUE(Now == OldShowEvent);
    Main->GetOnDestroy(&Now);
    EXPECT_TRUE(Now == OldDestroyEvent);
}

TEST_F(AutoHider, ShowHandlerIsPutBackWhenNeverShown)
{
    BuildIDE();
    TWinTestHandler OldShow;
    TZTNotifyEvent OldShowEvent = OldShow.Event();
    Main->SetOnShow(&OldShowEvent);
    Hider = GetAutoHider(16, true);
    delete Hider;
    Hider = nullptr;
    TZTNotifyEvent Now{};
    Main->GetOnShow(&Now);
    EXPECT_TRUE(Now == OldShowEvent);
    EXPECT_EQ(OldShow.Calls, 0);
    EXPECT_EQ(HookSets, 1);
    EXPECT_EQ(HookClears, 1);
}

TEST_F(AutoHider, EnabledBeforeTheFirstShowingMakesTheInspectorObjectEnabled)
{
    BuildIDE(true); // the inspector is found among the main window's components
    TWinTestHandler OldShow;
    TZTNotifyEvent OldShowEvent = OldShow.Event();
    Main->SetOnShow(&OldShowEvent);
    Hider = GetAutoHider(16, true);
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainStretched));
    EXPECT_TRUE(ZTHasRect(Inspector->ScreenRect(), InspectorSaved));
    Main->Show();
    EXPECT_EQ(OldShow.Calls, 1);
    ASSERT_NE(Hider->LeftAutoHideForm(), nullptr);
    EXPECT_EQ(Hider->LeftAutoHideForm()->Form(), static_cast<IZTForm*>(Inspector));
    EXPECT_TRUE(Hider->LeftAutoHideForm()->Enabled());
    EXPECT_TRUE(ZTHasRect(Inspector->ScreenRect(), InspectorStretched));
}

TEST_F(AutoHider, MissingInspectorIsReportedAndTheMainWindowGoesOn)
{
    Main = Host.AddForm(L"AppBuilder");
    Main->CreateWindowAt(MainSaved);
    Host.SetMainForm(Main);
    Hider = GetAutoHider(16, true);
    Main->Show();
    ASSERT_EQ(Host.Errors().size(), 1u);
    EXPECT_EQ(Host.Errors()[0].ErrorClass, L"EAssertionFailed");
    EXPECT_EQ(Host.Errors()[0].Message, L"Unable to locate the PropertyInspector window");
    EXPECT_EQ(Host.Errors()[0].SourcePath, L"DelphiIDE\\ZTAutoHider");
    EXPECT_EQ(Host.Errors()[0].Line, 812);
    EXPECT_EQ(Hider->LeftAutoHideForm(), nullptr);
    TZTNotifyEvent Now{};
    Main->GetOnShow(&Now);
    EXPECT_FALSE(ZTAssigned(Now));
    Hider->HandleMouseMove(500, 600);
    EXPECT_TRUE(Hider->TopAutoHideForm()->Hidden());
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainHidden));
}

TEST_F(AutoHider, RealCursorMovesHideAndRevealBothWindows)
{
    BuildIDE();
    TZTMouseRecorder Recorder; // called after the auto-hider's hook
    Hider = GetAutoHider(16, true);
    Main->Show();
    ASSERT_NE(Hider->LeftAutoHideForm(), nullptr);
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainStretched));
    EXPECT_TRUE(ZTHasRect(Inspector->ScreenRect(), InspectorStretched));

    // Over the editor, far from both: both hide.
    ASSERT_TRUE(Recorder.MoveTo(600, 500));
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainHidden));
    EXPECT_TRUE(ZTHasRect(Inspector->ScreenRect(), InspectorHidden));

    // Into the main window's strip: it comes back, the inspector stays away.
    ASSERT_TRUE(Recorder.MoveTo(600, 1));
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainShown));
    EXPECT_TRUE(ZTHasRect(Inspector->ScreenRect(), InspectorHidden));

    // Into the inspector's strip: it comes back, the main window goes.
    ASSERT_TRUE(Recorder.MoveTo(1, 400));
    EXPECT_TRUE(ZTHasRect(Inspector->ScreenRect(), InspectorShown));
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainHidden));

    // The IDE not the active application: moves change nothing.
    Host.SetActive(false);
    ASSERT_TRUE(Recorder.MoveTo(600, 2));
    ASSERT_TRUE(Recorder.MoveTo(600, 500));
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainHidden));
    EXPECT_TRUE(ZTHasRect(Inspector->ScreenRect(), InspectorShown));
    Host.SetActive(true);

    // Disabling puts both back and removes the hook.
    Hider->SetEnabled(false);
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainSaved));
    EXPECT_TRUE(ZTHasRect(Inspector->ScreenRect(), InspectorSaved));
    EXPECT_EQ(HookSets, 1);
    EXPECT_EQ(HookClears, 1);
    ASSERT_TRUE(Recorder.MoveTo(600, 520));
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainSaved));
    EXPECT_TRUE(ZTHasRect(Inspector->ScreenRect(), InspectorSaved));
}

TEST_F(AutoHider, NonClientMovesCountButtonsAndWheelDoNot)
{
    BuildIDE();
    TZTMouseRecorder Recorder;
    Hider = GetAutoHider(16, true);
    Main->Show();

    // Mouse messages other than moves, and moves not for action, at a point
    // where a move would hide both windows.
    MOUSEHOOKSTRUCT Far{};
    Far.pt = POINT{600, 500};
    Far.hwnd = Editor->Window();
    struct {
        int Code;
        WPARAM Message;
    } const Ignored[] = {
        {HC_ACTION, WM_LBUTTONDOWN},
        {HC_ACTION, WM_LBUTTONUP},
        {HC_ACTION, WM_RBUTTONDOWN},
        {HC_ACTION, WM_MOUSEWHEEL},
        {HC_ACTION, WM_NCLBUTTONDOWN},
        {HC_NOREMOVE, WM_MOUSEMOVE},
        {HC_NOREMOVE, WM_NCMOUSEMOVE},
    };
    for (const auto& C : Ignored) {
        MouseHookProc(C.Code, C.Message, reinterpret_cast<LPARAM>(&Far));
        EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainStretched)) << C.Code << " " << C.Message;
        EXPECT_TRUE(ZTHasRect(Inspector->ScreenRect(), InspectorStretched)) << C.Code << " " << C.Message;
    }

    // A real move over the editor's caption arrives as a non-client move.
    Recorder.Clear();
    ASSERT_TRUE(Recorder.MoveTo(600, 405));
    ASSERT_FALSE(Recorder.Events().empty());
    EXPECT_EQ(Recorder.Events().back().Message, static_cast<UINT>(WM_NCMOUSEMOVE));
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainHidden));
    EXPECT_TRUE(ZTHasRect(Inspector->ScreenRect(), InspectorHidden));
}

TEST_F(AutoHider, DockedBottomPanelKeepsTheMainWindowUntilSwitchedOffAndOn)
{
    BuildIDE();
    Panel->SetControlCount(1);
    Hider = GetAutoHider(16, true);
    Main->Show();
    EXPECT_FALSE(Hider->TopAutoHideForm()->Enabled());
    EXPECT_TRUE(Hider->LeftAutoHideForm()->Enabled());
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainSaved));
    Hider->HandleMouseMove(600, 500);
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainSaved));
    EXPECT_TRUE(ZTHasRect(Inspector->ScreenRect(), InspectorHidden));

    Panel->SetControlCount(0);
    Hider->HandleMouseMove(610, 510);
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainSaved));

    Hider->SetEnabled(false);
    Hider->SetEnabled(true);
    EXPECT_TRUE(Hider->TopAutoHideForm()->Enabled());
    Hider->HandleMouseMove(600, 500);
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainHidden));
}

TEST_F(AutoHider, OnlyTheDelphi6BuildKeepsTheActiveInspectorShown)
{
    BuildIDE();
    Inspector->SetActive(true);
    for (int32_t Version : {6, 8, 10, 14, 16}) {
        SCOPED_TRACE(Version);
        Hider = GetAutoHider(Version, true);
        Main->Show();
        ASSERT_NE(Hider->LeftAutoHideForm(), nullptr);
        Hider->HandleMouseMove(600, 500);
        EXPECT_EQ(Hider->LeftAutoHideForm()->Hidden(), Version > 7);
        EXPECT_TRUE(ZTHasRect(Inspector->ScreenRect(), Version > 7 ? InspectorHidden : InspectorStretched));
        delete Hider;
        Hider = nullptr;
        EXPECT_TRUE(ZTHasRect(Inspector->ScreenRect(), InspectorSaved));
        EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainSaved));
    }
}

TEST_F(AutoHider, DestroyingWhileHiddenRestoresBothWindows)
{
    BuildIDE();
    Main->SetWindowState(wsMaximized);
    Hider = GetAutoHider(14, true);
    Main->Show();
    Main->SetWindowState(wsNormal);
    Inspector->SetWindowState(wsMaximized);
    // Maximised, the inspector is as wide as the work area.
    Hider->HandleMouseMove(1024 + 50, 900);
    ASSERT_TRUE(Hider->TopAutoHideForm()->Hidden());
    ASSERT_TRUE(Hider->LeftAutoHideForm()->Hidden());
    delete Hider;
    Hider = nullptr;
    EXPECT_EQ(Main->GetWindowState(), wsMaximized);
    EXPECT_EQ(Inspector->GetWindowState(), wsNormal);
    EXPECT_TRUE(ZTHasRect(Inspector->ScreenRect(), InspectorSaved));
    EXPECT_EQ(HookClears, 1);
}

TEST_F(AutoHider, AnErrorInTheHookDoesNotStopTheMessage)
{
    Editor = Host.AddForm(L"EditWindow_0");
    Editor->CreateWindowAt(ZTRect(300, 400, 1000, 700));
    Main = Host.AddForm(L"AppBuilder");
    Main->CreateWindowAt(MainSaved);
    Host.SetMainForm(Main);
    // The inspector docked into a dock site of its own.
    TWinTestControl* Site = Host.AddForm(L"DockSite");
    Site->CreateWindowAt(InspectorSaved);
    Inspector = Host.AddForm(L"PropertyInspector");
    Inspector->CreateWindowAt(ZTRect(0, 0, 200, 300), Site);
    TZTMouseRecorder Recorder;
    Hider = GetAutoHider(16, true);
    Main->Show();
    EXPECT_TRUE(ZTHasRect(Site->ScreenRect(), InspectorStretched));

    // Without the class library services the dock site cannot be compared
    // with the main form: hiding the inspector fails inside the hook procedure.
    Host.SetVCLOffered(false);
    ASSERT_TRUE(Recorder.MoveTo(600, 500));
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainHidden));
    EXPECT_TRUE(ZTHasRect(Site->ScreenRect(), InspectorStretched));
    EXPECT_TRUE(Hider->LeftAutoHideForm()->Hidden());
    // No application object to report to.
    EXPECT_TRUE(Host.Errors().empty());

    Host.SetVCLOffered(true);
    ASSERT_TRUE(Recorder.MoveTo(600, 1));
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainShown));
    ASSERT_TRUE(Recorder.MoveTo(600, 500));
    EXPECT_TRUE(ZTHasRect(Main->ScreenRect(), MainHidden));
}
