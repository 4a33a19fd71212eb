// The stand-in IDE's host as the plug-in sees it through the host layer:
// services per generation, forms and their notifications, the main menu,
// message boxes, the editor model and served requests.
#include "ZTStandInHost.h"
#include "ZTStandInScript.h"

#include "ZTHostQuery.h"
#include "ZTTestDesktop.h"
#include "ZTTestThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

namespace {

class StandInTest : public ::testing::Test {
protected:
    void SetUp() override { Make(16); }
    void TearDown() override
    {
        FHost.reset();
        ZTBindHostGeneration(16);
    }
    void Make(int Generation)
    {
        FHost.reset();
        ZTBindHostGeneration(Generation);
        TZTStandInOptions O;
        O.Generation = Generation;
        FHost = std::make_unique<TZTStandInHost>(O);
    }
    TZTIntf<IZTApplication> App() { return ZTGetApplication(); }
    TZTIntf<IZTMenuItem> MenuItems()
    {
        TZTIntf<IZTMainMenu> Menu;
        EXPECT_EQ(ZTStrictQuery<INTAServices>()->GetMainMenu(Menu.Put()), S_OK);
        TZTIntf<IZTMenuItem> Items;
        EXPECT_EQ(Menu->GetItems(Items.Put()), S_OK);
        return Items;
    }
    TZTIntf<IZTMenuItem> NewItem(const wchar_t* Caption)
    {
        TZTIntf<IZTMenuItem> Item;
        EXPECT_EQ(ZTGetVCLServices()->CreateMenuItem(Item.Put()), S_OK);
        Item->SetCaption(Caption);
        return Item;
    }
    bool HasEvent(const std::string& Line) const
    {
        for (const auto& E : FHost->Events())
            if (E == Line)
                return true;
        return false;
    }

    std::unique_ptr<TZTStandInHost> FHost;
};

// Records the calls of a notification handler.
struct TRecorder {
    int Calls = 0;
    IZTComponent* LastSender = nullptr;
    TRecorder* Next = nullptr; // chained handler's context, for order checks
    std::vector<std::string>* Log = nullptr;
    const char* Tag = "";
    // Read during the call (a sender need not outlive it).
    std::wstring SenderClass, ActionCaption;
    int32_t ActionTag = -1;
    bool SenderIsItem = false;
    static void __stdcall Proc(void* Data, IZTComponent* Sender)
    {
        auto* R = static_cast<TRecorder*>(Data);
        ++R->Calls;
        R->LastSender = Sender;
        R->SenderClass = ZTTakeBStr(Sender->GetClassName());
        R->SenderIsItem = ZTSupports<IZTMenuItem>(Sender);
        if (TZTIntf<IZTAction> A = TZTIntf<IZTComponent>(Sender).Query<IZTAction>()) {
            R->ActionCaption = ZTTakeBStr(A->GetCaption());
            R->ActionTag = A->GetTag();
        }
        if (R->Log)
            R->Log->push_back(R->Tag);
    }
    TZTNotifyEvent Event() { return TZTNotifyEvent{Proc, this}; }
};

// Fail-safe only: should a box of that caption stay up, it is closed after
// 10 s so that the run ends.
class TBoxFailSafe {
public:
    explicit TBoxFailSafe(const wchar_t* Caption)
        : FWatch(
              [this, Caption] {
                  for (int I = 0; I < 200 && !FDone; ++I)
                      ::Sleep(50);
                  if (!FDone)
                      if (HWND Box = ::FindWindowW(L"#32770", Caption))
                          ::PostMessageW(Box, WM_COMMAND, IDCANCEL, 0);
              },
              [this] { FDone = true; })
    {
    }
    TBoxFailSafe(const TBoxFailSafe&) = delete;
    TBoxFailSafe& operator=(const TBoxFailSafe&) = delete;

private:
    std::atomic<bool> FDone{false};
    TZTTestThread FWatch;
};

// A message-only window that runs Action when the message Post() posted is
// dispatched, by whatever message loop runs then.
class TPostedAction {
public:
    explicit TPostedAction(std::function<void()> Action) : FAction(std::move(Action))
    {
        WNDCLASSW Class{};
        Class.lpfnWndProc = Proc;
        Class.hInstance = ::GetModuleHandleW(nullptr);
        Class.lpszClassName = L"ZTPostedAction";
        ::RegisterClassW(&Class);
        FWindow = ::CreateWindowExW(
            0, L"ZTPostedAction", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ::SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~TPostedAction() { ::DestroyWindow(FWindow); }
    TPostedAction(const TPostedAction&) = delete;
    TPostedAction& operator=(const TPostedAction&) = delete;
    void Post() { ::PostMessageW(FWindow, WM_APP, 0, 0); }
    int Runs() const { return FRuns; }

private:
    static LRESULT CALLBACK Proc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam)
    {
        if (Msg == WM_APP)
            if (auto* Self = reinterpret_cast<TPostedAction*>(::GetWindowLongPtrW(Wnd, GWLP_USERDATA))) {
                ++Self->FRuns;
                Self->FAction();
                return 0;
            }
        return ::DefWindowProcW(Wnd, Msg, WParam, LParam);
    }
    std::function<void()> FAction;
    HWND FWindow = nullptr;
    int FRuns = 0;
};

TEST_F(StandInTest, ServicesAnswerOnlyTheIdentifiersOfTheGenerationPlayed)
{
    for (int Played : {6, 8, 10, 14, 16}) {
        Make(Played);
        SCOPED_TRACE(Played);
        IBorlandIDEServices* S = FHost->Services();
        EXPECT_EQ(ZTBorlandIDEServices(), S);
        for (int Asked : {6, 8, 10, 14, 16}) {
            void* P = nullptr;
            HRESULT R = S->QueryInterface(ZTHostIID(hiOTAModuleServices, Asked), &P);
            EXPECT_EQ(SUCCEEDED(R), Asked == Played) << Asked;
            if (P)
                static_cast<IZTUnknown*>(P)->Release();
        }
        // Identifiers that are the same in every generation.
        EXPECT_TRUE(ZTSupports<IOTAServices>(S));
        EXPECT_TRUE(ZTSupports<IZTOTAMessageServices>(S));
        EXPECT_TRUE(ZTStrictQuery<IOTAModuleServices>());
    }
}

TEST_F(StandInTest, IdentifiersDifferAcrossKindsAndGenerations)
{
    std::vector<GUID> Seen;
    for (int G : {6, 8, 10, 14, 16})
        for (int K = hiBorlandIDEServices; K < hiZTHostInterfaceEnd; ++K) {
            if (K == hiOTAServices || K == hiZTOTAMessageServices)
                continue;
            GUID Id = ZTHostIID(static_cast<TZTHostInterface>(K), G);
            for (const GUID& Other : Seen)
                EXPECT_FALSE(Id == Other);
            Seen.push_back(Id);
        }
    EXPECT_TRUE(ZTHostIID(hiOTAServices, 6) == ZTHostIID(hiOTAServices, 16));
    EXPECT_TRUE(ZTHostIID(hiOTAModule, 7) == GUID_NULL);
    EXPECT_FALSE(ZTBindHostGeneration(7));
}

TEST_F(StandInTest, WithdrawnServicesFailTheStrictQueryAndPublishingCanBeUndone)
{
    FHost->SetServices(ssvAll & ~ssvModules);
    EXPECT_THROW(ZTStrictQuery<IOTAModuleServices>(), EZTIntfCastError);
    EXPECT_FALSE(ZTOptionalQuery<IOTAModuleServices>());
    EXPECT_EQ(FHost->QueryCount(hiOTAModuleServices), 2);
    FHost->PublishServices(false);
    EXPECT_EQ(ZTBorlandIDEServices(), nullptr);
    EXPECT_FALSE(ZTStrictQuery<IOTAEditorServices>());
}

TEST_F(StandInTest, ApplicationFindsTheFormsAndConversionsTestTheClass)
{
    TZTIntf<IZTApplication> A = App();
    ASSERT_TRUE(A);
    TZTIntf<IZTComponent> AppBuilder = ZTFindComponent(A.Get(), ZT_T("appbuilder"));
    ASSERT_TRUE(AppBuilder);
    TZTIntf<IZTForm> Main = ZTAs<IZTForm>(AppBuilder.Get());
    TZTIntf<IZTForm> MainForm;
    ASSERT_EQ(A->GetMainForm(MainForm.Put()), S_OK);
    EXPECT_TRUE(ZTSameObject(Main.Get(), MainForm.Get()));
    EXPECT_EQ(A->GetHandle(), Main->GetHandle());
    EXPECT_TRUE(ZTFindComponent(A.Get(), ZT_T("PropertyInspector")));
    EXPECT_FALSE(ZTFindComponent(A.Get(), ZT_T("NoSuchForm")));

    TZTIntf<IZTComponent> Panel = ZTFindComponent(Main.Get(), ZT_T("DockBottomPanel"));
    ASSERT_TRUE(Panel);
    EXPECT_THROW(ZTAs<IZTForm>(Panel.Get()), EZTInvalidCast);
    TZTIntf<IZTWinControl> Dock = ZTAs<IZTWinControl>(Panel.Get());
    EXPECT_EQ(Dock->GetControlCount(), 0);
    FHost->SetDockedControls(2);
    EXPECT_EQ(Dock->GetControlCount(), 2);
    FHost->SetDockedControls(0);
    EXPECT_EQ(Dock->GetControlCount(), 0);
    EXPECT_EQ(ZTTakeBStr(Main->GetClassName()), L"TAppBuilder");
}

// The windows of this process of the window class Class.
int OwnWindowsOfClass(const wchar_t* Class)
{
    int Count = 0;
    for (HWND Window : ZTTopLevelWindowsOfClass(Class)) {
        DWORD Process = 0;
        ::GetWindowThreadProcessId(Window, &Process);
        Count += Process == ::GetCurrentProcessId() ? 1 : 0;
    }
    return Count;
}

// The start makes the main window only; the others come at their first use,
// each in the place and state it would have had from the start.
TEST_F(StandInTest, TheFormsAndTheDockPanelHaveTheirPlacesWhenFirstUsed)
{
    EXPECT_EQ(OwnWindowsOfClass(L"TAppBuilder"), 1);
    EXPECT_EQ(OwnWindowsOfClass(L"TPropertyInspector"), 0);
    EXPECT_EQ(OwnWindowsOfClass(L"TDockSite"), 0);
    struct TCase {
        const wchar_t* Form;
        const wchar_t* Class;
        RECT Bounds;
    };
    const TCase Cases[] = {
        {L"AppBuilder", L"TAppBuilder", {0, 0, 1024, 200}},
        {L"PropertyInspector", L"TPropertyInspector", {0, 200, 250, 700}},
        {L"DockSite", L"TDockSite", {300, 250, 700, 650}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(ZTStandInUtf8(C.Form));
        IZTForm* Form = FHost->Form(C.Form);
        ASSERT_NE(Form, nullptr);
        RECT Bounds;
        Form->GetBoundsRect(&Bounds);
        EXPECT_EQ(Bounds.left, C.Bounds.left);
        EXPECT_EQ(Bounds.top, C.Bounds.top);
        EXPECT_EQ(Bounds.right, C.Bounds.right);
        EXPECT_EQ(Bounds.bottom, C.Bounds.bottom);
        EXPECT_FALSE(Form->GetVisible());
        EXPECT_EQ(Form->GetWindowState(), wsNormal);
        EXPECT_EQ(Form->GetHandle(), FHost->FormHandle(C.Form));
        EXPECT_EQ(OwnWindowsOfClass(C.Class), 1);
    }

    TZTIntf<IZTComponent> Panel = ZTFindComponent(FHost->Form(L"AppBuilder"), ZT_T("DockBottomPanel"));
    ASSERT_TRUE(Panel);
    TZTIntf<IZTWinControl> Dock = ZTAs<IZTWinControl>(Panel.Get());
    const HWND DockWindow = Dock->GetHandle();
    ASSERT_NE(DockWindow, nullptr);
    EXPECT_EQ(::GetParent(DockWindow), FHost->FormHandle(L"AppBuilder"));
    RECT Bounds;
    Dock->GetBoundsRect(&Bounds);
    EXPECT_EQ(Bounds.left, 0);
    EXPECT_EQ(Bounds.top, 120);
    EXPECT_EQ(Bounds.right, 1000);
    EXPECT_EQ(Bounds.bottom, 160);
}

// A form whose window was never made is destroyed like any other: its
// destroy notification fires at the end, and no window is made for it.
TEST_F(StandInTest, AFormNeverUsedGetsItsDestroyNotificationWithoutAWindow)
{
    TZTIntf<IZTForm> Site(FHost->Form(L"DockSite"));
    TRecorder Rec;
    const TZTNotifyEvent Mine = Rec.Event();
    Site->SetOnDestroy(&Mine);
    FHost.reset();
    EXPECT_EQ(Rec.Calls, 1);
    EXPECT_EQ(Rec.LastSender, static_cast<IZTComponent*>(Site.Get()));
    EXPECT_EQ(OwnWindowsOfClass(L"TDockSite"), 0);
    EXPECT_EQ(Site->GetHandle(), nullptr);
}

TEST_F(StandInTest, ShowingAFormCallsItsShowHandlerWithTheFormAsSender)
{
    TZTIntf<IZTForm> Main(FHost->Form(L"AppBuilder"));
    TRecorder Rec;
    TZTNotifyEvent Old{nullptr, nullptr}, Now{nullptr, nullptr};
    Main->GetOnShow(&Old);
    EXPECT_FALSE(ZTAssigned(Old));
    TZTNotifyEvent Mine = Rec.Event();
    Main->SetOnShow(&Mine);
    Main->GetOnShow(&Now);
    EXPECT_TRUE(Now == Mine);
    EXPECT_FALSE(Main->GetVisible());
    ASSERT_TRUE(FHost->ShowForm(L"AppBuilder"));
    EXPECT_EQ(Rec.Calls, 1);
    EXPECT_TRUE(ZTSameObject(Rec.LastSender, Main.Get()));
    EXPECT_TRUE(Main->GetVisible());
    EXPECT_TRUE(HasEvent("form show AppBuilder"));
}

TEST_F(StandInTest, DestroyingTheHostCallsTheDestroyHandlersWhileTheFormsStillExist)
{
    std::vector<std::string> Log;
    TRecorder Main, Inspector;
    Main.Log = Inspector.Log = &Log;
    Main.Tag = "AppBuilder";
    Inspector.Tag = "PropertyInspector";
    TZTNotifyEvent E1 = Main.Event(), E2 = Inspector.Event();
    FHost->Form(L"AppBuilder")->SetOnDestroy(&E1);
    FHost->Form(L"PropertyInspector")->SetOnDestroy(&E2);
    TZTIntf<IZTForm> Keep(FHost->Form(L"AppBuilder"));
    FHost.reset();
    EXPECT_EQ(Log, (std::vector<std::string>{"PropertyInspector", "AppBuilder"}));
    EXPECT_TRUE(ZTSameObject(Main.LastSender, Keep.Get()));
    // The form object outlives its window safely.
    EXPECT_EQ(Keep->GetHandle(), nullptr);
    EXPECT_EQ(Keep->GetWidth(), 0);
}

TEST_F(StandInTest, ActivatingAFormMakesItTheActiveForm)
{
    ASSERT_TRUE(FHost->ShowForm(L"AppBuilder"));
    ASSERT_TRUE(FHost->ShowForm(L"PropertyInspector"));
    IZTForm* Main = FHost->Form(L"AppBuilder");
    IZTForm* Inspector = FHost->Form(L"PropertyInspector");
    FHost->ActivateForm(L"PropertyInspector");
    EXPECT_TRUE(Inspector->GetActive());
    EXPECT_FALSE(Main->GetActive());
    EXPECT_EQ(FHost->Events().back(), "activate PropertyInspector");
    FHost->ActivateForm(L"AppBuilder");
    EXPECT_TRUE(Main->GetActive());
    EXPECT_FALSE(Inspector->GetActive());
    FHost->ActivateForm(L"");
    EXPECT_FALSE(Main->GetActive());
    EXPECT_FALSE(Inspector->GetActive());
    EXPECT_EQ(FHost->Events().back(), "activate none");
}

TEST_F(StandInTest, HostMessageServicesRecordTheirOwnLines)
{
    TZTIntf<IZTOTAMessageServices> M = ZTStrictQuery<IZTOTAMessageServices>();
    ASSERT_TRUE(M);
    M->AddToolMessage(L"F.pas", L"Text", L"TAVOSW IDE", 3, 4);
    M->AddTitleMessage(L"Title");
    ASSERT_EQ(FHost->Messages().size(), 2u);
    EXPECT_TRUE(FHost->Messages()[0].ZTService);
    EXPECT_EQ(FHost->Events()[FHost->Events().size() - 2],
        "zt-message tool file=\"F.pas\" text=\"Text\" prefix=\"TAVOSW IDE\" line=3 col=4");
    EXPECT_EQ(FHost->Events().back(), "zt-message title \"Title\"");
    FHost->SetServices(ssvAll & ~ssvZTMessages);
    EXPECT_FALSE(ZTOptionalQuery<IZTOTAMessageServices>());
}

TEST_F(StandInTest, FormBoundsStateAndDocking)
{
    TZTIntf<IZTForm> F(FHost->Form(L"PropertyInspector"));
    RECT B{};
    F->GetBoundsRect(&B);
    EXPECT_EQ(B.left, 0);
    EXPECT_EQ(B.top, 200);
    EXPECT_EQ(F->GetWidth(), 250);
    F->SetTop(-497);
    EXPECT_EQ(F->GetTop(), -497);
    EXPECT_EQ(F->GetHeight(), 500);
    F->SetWindowState(wsMaximized);
    EXPECT_EQ(F->GetWindowState(), wsMaximized);
    F->SetWindowState(wsNormal);
    EXPECT_NE(F->GetMonitor(), nullptr);

    TZTIntf<IZTWinControl> Parent;
    EXPECT_EQ(F->GetParent(Parent.Put()), S_FALSE);
    FHost->DockInspector(TZTInspectorDock::MainForm);
    ASSERT_EQ(F->GetParent(Parent.Put()), S_OK);
    EXPECT_EQ(Parent->GetHandle(), FHost->FormHandle(L"AppBuilder"));
    FHost->DockInspector(TZTInspectorDock::DockSite);
    ASSERT_EQ(F->GetParent(Parent.Put()), S_OK);
    EXPECT_EQ(Parent->GetHandle(), FHost->FormHandle(L"DockSite"));
    TZTIntf<IZTWinControl> Outer;
    EXPECT_EQ(Parent->GetParent(Outer.Put()), S_FALSE);
    FHost->DockInspector(TZTInspectorDock::Floating);
    EXPECT_EQ(F->GetParent(Parent.Put()), S_FALSE);
}

TEST_F(StandInTest, AFormIsShownInTheWindowStateWrittenWhileItWasHidden)
{
    auto ShowCount = [this](const std::string& Line) {
        return std::count(FHost->Events().begin(), FHost->Events().end(), Line);
    };
    HWND Main = FHost->FormHandle(L"AppBuilder");
    EXPECT_EQ(ZTRunCommand(*FHost, "state main maximized"), TZTScriptResult::Continue);
    EXPECT_EQ(FHost->Events().back(), "form state AppBuilder maximized");
    EXPECT_FALSE(::IsWindowVisible(Main));
    EXPECT_EQ(FHost->Form(L"AppBuilder")->GetWindowState(), wsMaximized);
    ASSERT_TRUE(FHost->ShowForm(L"AppBuilder"));
    EXPECT_TRUE(::IsWindowVisible(Main));
    EXPECT_TRUE(::IsZoomed(Main));
    EXPECT_EQ(ShowCount("form show AppBuilder"), 1);
    EXPECT_EQ(ZTRunCommand(*FHost, "state main normal"), TZTScriptResult::Continue);
    EXPECT_EQ(FHost->Events().back(), "form state AppBuilder normal");
    EXPECT_FALSE(::IsZoomed(Main));
    RECT B{};
    ::GetWindowRect(Main, &B);
    EXPECT_EQ(B.bottom - B.top, 200);

    HWND Inspector = FHost->FormHandle(L"PropertyInspector");
    EXPECT_EQ(ZTRunCommand(*FHost, "state inspector minimized"), TZTScriptResult::Continue);
    ASSERT_TRUE(FHost->ShowForm(L"PropertyInspector"));
    EXPECT_TRUE(::IsIconic(Inspector));
    EXPECT_EQ(ShowCount("form show PropertyInspector"), 1);
    // Shown again while visible: no second show notification.
    ASSERT_TRUE(FHost->ShowForm(L"PropertyInspector"));
    EXPECT_EQ(ShowCount("form show PropertyInspector"), 1);
}

TEST_F(StandInTest, MainMenuHasTheIDEsMenusAndFindsCaptionsWithoutAccelerators)
{
    std::vector<std::wstring> Expected = {
        L"&File", L"&Edit", L"&Search", L"&View", L"&Project", L"&Run", L"&Component", L"&Tools", L"&Window", L"&Help"};
    EXPECT_EQ(FHost->MenuCaptions(), Expected);
    TZTIntf<IZTMenuItem> Items = MenuItems();
    TZTIntf<IZTMenuItem> Found;
    struct {
        const wchar_t* Caption;
        int Index;
    } const Cases[] = {
        {L"Window", 8}, {L"&Window", 8}, {L"W&indow", 8}, {L"window", 8}, {L"Help", 9}, {L"Windows", -1}, {L"", -1}};
    for (const auto& C : Cases) {
        HRESULT R = Items->Find(C.Caption, Found.Put());
        EXPECT_EQ(R, C.Index < 0 ? S_FALSE : S_OK) << ZTStandInUtf8(C.Caption);
        EXPECT_EQ(Found ? Found->GetMenuIndex() : -1, C.Index) << ZTStandInUtf8(C.Caption);
    }
    TZTIntf<IZTMainMenu> Menu;
    ZTStrictQuery<INTAServices>()->GetMainMenu(Menu.Put());
    TZTIntf<IZTImageList> Images;
    EXPECT_EQ(Menu->GetImages(Images.Put()), S_OK);
}

TEST_F(StandInTest, PluginMenuIsInsertedRemovedAndClickedThroughTheRealMenu)
{
    TZTIntf<IZTMenuItem> Top = NewItem(L"TAV&O Software");
    TZTIntf<IZTMenuItem> Option = NewItem(L"Pelkin's 1st thing");
    Option->SetShortCut(ZTShortCut('X', ssShift));
    Option->SetTag(5);
    EXPECT_EQ(Option->GetShortCut(), 0x2000 + 'X');
    TRecorder Rec;
    TZTNotifyEvent E = Rec.Event();
    Option->SetOnClick(&E);
    ASSERT_EQ(Top->Add(Option.Get()), S_OK);
    EXPECT_EQ(Top->Add(Option.Get()), ZT_E_MENU_INSERTED_TWICE);

    TZTIntf<IZTMenuItem> Items = MenuItems();
    TZTIntf<IZTMenuItem> Window;
    Items->Find(L"Window", Window.Put());
    ASSERT_EQ(Items->Insert(Window->GetMenuIndex(), Top.Get()), S_OK);
    EXPECT_EQ(FHost->MenuCaptions()[8], L"TAV&O Software");
    EXPECT_EQ(FHost->MenuCaptions()[9], L"&Window");
    // The main window's real menu bar follows.
    HMENU Bar = ::GetMenu(FHost->FormHandle(L"AppBuilder"));
    ASSERT_NE(Bar, nullptr);
    EXPECT_EQ(::GetMenuItemCount(Bar), 11);
    wchar_t Text[64] = {};
    ::GetMenuStringW(Bar, 8, Text, 64, MF_BYPOSITION);
    EXPECT_STREQ(Text, L"TAV&O Software");

    EXPECT_TRUE(FHost->ClickMenu(L"TAVO Software|Pelkin's 1st thing"));
    EXPECT_EQ(Rec.Calls, 1);
    EXPECT_TRUE(ZTSameObject(Rec.LastSender, Option.Get()));
    EXPECT_EQ(Rec.SenderClass, L"TMenuItem");
    EXPECT_TRUE(Rec.SenderIsItem);

    EXPECT_TRUE(FHost->ClickMenuViaAction(L"TAVO Software|Pelkin's 1st thing", L"Action caption", 7));
    EXPECT_EQ(Rec.Calls, 2);
    EXPECT_EQ(Rec.SenderClass, L"TAction");
    EXPECT_EQ(Rec.ActionCaption, L"Action caption");
    EXPECT_EQ(Rec.ActionTag, 7);
    EXPECT_FALSE(Rec.SenderIsItem);

    ASSERT_EQ(Items->Remove(Top.Get()), S_OK);
    EXPECT_EQ(Items->Remove(Top.Get()), ZT_E_MENU_NOT_CHILD);
    EXPECT_EQ(FHost->MenuCaptions().size(), 10u);
    EXPECT_EQ(Top->GetMenuIndex(), -1);
    EXPECT_FALSE(FHost->ClickMenu(L"TAVO Software|Pelkin's 1st thing"));
    EXPECT_EQ(Rec.Calls, 2);
}

TEST_F(StandInTest, RealMenuBarShowsItemsChangedWhileTheyWereOutOfTheMainMenu)
{
    HWND Main = FHost->FormHandle(L"AppBuilder");
    auto BarText = [Main](int Position) {
        wchar_t Text[64] = {};
        ::GetMenuStringW(::GetMenu(Main), static_cast<UINT>(Position), Text, 64, MF_BYPOSITION);
        return std::wstring(Text);
    };
    auto ItemText = [Main](int Position) {
        wchar_t Text[64] = {};
        ::GetMenuStringW(::GetSubMenu(::GetMenu(Main), Position), 0, Text, 64, MF_BYPOSITION);
        return std::wstring(Text);
    };
    TZTIntf<IZTMenuItem> Top = NewItem(L"&Analysis");
    TZTIntf<IZTMenuItem> Option = NewItem(L"First");
    TRecorder Rec;
    TZTNotifyEvent E = Rec.Event();
    Option->SetOnClick(&E);
    ASSERT_EQ(Top->Add(Option.Get()), S_OK);
    EXPECT_EQ(::GetMenuItemCount(::GetMenu(Main)), 10);

    TZTIntf<IZTMenuItem> Items = MenuItems();
    ASSERT_EQ(Items->Insert(8, Top.Get()), S_OK);
    EXPECT_EQ(::GetMenuItemCount(::GetMenu(Main)), 11);
    EXPECT_EQ(BarText(8), L"&Analysis");
    EXPECT_EQ(ItemText(8), L"First");
    // Changed inside the main menu: the bar follows at once.
    Top->SetCaption(L"&Renamed");
    Option->SetCaption(L"Second");
    EXPECT_EQ(BarText(8), L"&Renamed");
    EXPECT_EQ(ItemText(8), L"Second");

    // Changed while out of it: the bar shows the changes once it is back.
    ASSERT_EQ(Items->Remove(Top.Get()), S_OK);
    EXPECT_EQ(::GetMenuItemCount(::GetMenu(Main)), 10);
    Top->SetCaption(L"&Later");
    Option->SetCaption(L"Third");
    TZTIntf<IZTMenuItem> Added = NewItem(L"Fourth");
    ASSERT_EQ(Top->Add(Added.Get()), S_OK);
    EXPECT_EQ(BarText(8), L"&Window");
    ASSERT_EQ(Items->Insert(8, Top.Get()), S_OK);
    EXPECT_EQ(BarText(8), L"&Later");
    EXPECT_EQ(ItemText(8), L"Third");
    EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(::GetMenu(Main), 8)), 2);
    EXPECT_TRUE(FHost->ClickMenu(L"Later|Third"));
    EXPECT_EQ(Rec.Calls, 1);
}

TEST_F(StandInTest, ImageListTakesSixteenPixelBitmapsFromResources)
{
    TZTIntf<IZTMainMenu> Menu;
    ZTStrictQuery<INTAServices>()->GetMainMenu(Menu.Put());
    TZTIntf<IZTImageList> Images;
    Menu->GetImages(Images.Put());
    TZTIntf<IZTBitmap> Bitmap;
    ASSERT_EQ(ZTGetVCLServices()->CreateBitmap(Bitmap.Put()), S_OK);
    EXPECT_EQ(Bitmap->LoadFromResourceName(::GetModuleHandleW(nullptr), L"NO_SUCH_BITMAP"), ZT_E_RESOURCE_NOT_FOUND);
    int32_t Index = 0;
    EXPECT_EQ(Images->AddMasked(Bitmap.Get(), RGB(255, 255, 255), &Index), ZT_E_INVALID_IMAGE);
    EXPECT_EQ(Index, -1);
    // A system bitmap of another size is refused too.
    ASSERT_EQ(Bitmap->LoadFromResourceName(nullptr, MAKEINTRESOURCEW(32754)), S_OK); // OBM_CLOSE
    EXPECT_NE(Bitmap->GetWidth(), 0);
    EXPECT_EQ(Images->AddMasked(Bitmap.Get(), RGB(255, 255, 255), &Index), ZT_E_INVALID_IMAGE);
    EXPECT_EQ(Images->GetCount(), 0);

    ASSERT_EQ(Bitmap->LoadFromResourceName(::GetModuleHandleW(nullptr), L"ZT_TEST_BITMAP"), S_OK);
    EXPECT_EQ(Bitmap->GetWidth(), 16);
    EXPECT_EQ(Bitmap->GetHeight(), 16);
    EXPECT_FALSE(Images->GetMasked());
    Images->SetMasked(TRUE);
    EXPECT_TRUE(Images->GetMasked());
    ASSERT_EQ(Images->AddMasked(Bitmap.Get(), RGB(255, 255, 255), &Index), S_OK);
    EXPECT_EQ(Index, 0);
    ASSERT_EQ(Images->AddMasked(Bitmap.Get(), RGB(255, 255, 255), &Index), S_OK);
    EXPECT_EQ(Index, 1);
    EXPECT_EQ(Images->GetCount(), 2);
    EXPECT_EQ(FHost->Events().back(), "imagelist add index=1 masked=1");
}

TEST_F(StandInTest, MessageBoxesAreRecordedAndAnswered)
{
    TZTIntf<IZTApplication> A = App();
    struct {
        int Flags;
        int Answer;
        int Expected;
    } const Cases[] = {
        {MB_OK | MB_ICONERROR, 0, IDOK}, {MB_YESNO, 0, IDYES}, {MB_RETRYCANCEL, 0, IDRETRY}, {MB_YESNO, IDNO, IDNO}};
    for (const auto& C : Cases) {
        FHost->SetMessageBoxAnswer(C.Answer);
        EXPECT_EQ(A->MessageBox(L"The text", L"TAVO Software IDE Wizard", C.Flags), C.Expected);
        EXPECT_EQ(FHost->Events().back(),
            "messagebox caption=\"TAVO Software IDE Wizard\" text=\"The text\" flags=" + std::to_string(C.Flags) +
                " answer=" + std::to_string(C.Expected));
    }
}

TEST_F(StandInTest, SystemMessageBoxesOfTheThreadAreAnsweredToo)
{
    int R = 0;
    {
        TBoxFailSafe FailSafe(L"System box");
        R = ::MessageBoxW(nullptr, L"Shown by the plug-in", L"System box", MB_YESNO | MB_ICONQUESTION);
    }
    EXPECT_EQ(R, IDYES);
    EXPECT_TRUE(HasEvent("messagebox system caption=\"System box\" text=\"Shown by the plug-in\" answer=6"));
}

// Held boxes: a host whose transcript sink posts Probe's message the moment a
// box's line is written, so Probe runs inside the box's own message loop.
class HeldBoxTest : public StandInTest {
protected:
    void SetUp() override
    {
        ZTBindHostGeneration(16);
        TZTStandInOptions O;
        O.Transcript = [this](const std::string& Line) {
            if (Line.rfind("messagebox caption=", 0) == 0 || Line.rfind("messagebox system ", 0) == 0)
                FProbe.Post();
        };
        FHost = std::make_unique<TZTStandInHost>(O);
    }
    void TearDown() override { FHost.reset(); }
    // Runs in the box's loop: the last line then, and whether the box is up.
    TPostedAction FProbe{[this] {
        FSeenDuringBox = FHost->Events().back();
        FBoxUp = ::FindWindowW(L"#32770", L"Held") != nullptr;
        if (FClickDuringBox)
            if (HWND Box = ::FindWindowW(L"#32770", L"Held"))
                ::PostMessageW(Box, WM_COMMAND, MAKEWPARAM(FClickDuringBox, BN_CLICKED),
                    reinterpret_cast<LPARAM>(::GetDlgItem(Box, FClickDuringBox)));
    }};
    std::string FSeenDuringBox;
    bool FBoxUp = false;
    int FClickDuringBox = 0; // a button the user clicks while the box is up
};

TEST_F(HeldBoxTest, AHeldBoxStaysOpenWithItsOwnLoopRunningThenIsAnswered)
{
    struct {
        const char* Name;
        bool System; // shown with the system call, as the plug-in's own boxes are
        UINT Flags;
        int Answer;
        int Expected;
        const char* Line;
    } const Cases[] = {
        {"application box, its first button", false, MB_OK | MB_ICONERROR, 0, IDOK,
            "messagebox caption=\"Held\" text=\"Held box\" flags=16 answer=1 after=200"},
        {"application box, the chosen button", false, MB_YESNO, IDNO, IDNO,
            "messagebox caption=\"Held\" text=\"Held box\" flags=4 answer=7 after=200"},
        {"application box, a button it does not have", false, MB_OKCANCEL, IDYES, IDOK,
            "messagebox caption=\"Held\" text=\"Held box\" flags=1 answer=1 after=200"},
        {"system box", true, MB_RETRYCANCEL, 0, IDRETRY,
            "messagebox system caption=\"Held\" text=\"Held box\" answer=4 after=200"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        FSeenDuringBox.clear();
        FBoxUp = false;
        FHost->SetMessageBoxAnswer(C.Answer, 200);
        TBoxFailSafe FailSafe(L"Held");
        const DWORD Start = ::GetTickCount();
        const int R = C.System ? ::MessageBoxW(nullptr, L"Held box", L"Held", C.Flags)
                               : App()->MessageBox(L"Held box", L"Held", static_cast<int32_t>(C.Flags));
        const DWORD Open = ::GetTickCount() - Start;
        EXPECT_EQ(R, C.Expected);
        EXPECT_EQ(FSeenDuringBox, C.Line);
        EXPECT_TRUE(FBoxUp);
        EXPECT_EQ(FHost->Events().back(), "messagebox closed");
        EXPECT_GE(Open, 180u); // held 200 ms, less the clock's granularity
    }
}

TEST_F(HeldBoxTest, AClickAnswersAHeldBoxBeforeItsTimeIsUp)
{
    FHost->SetMessageBoxAnswer(0, 600000);
    FClickDuringBox = IDCANCEL;
    int R = 0;
    {
        TBoxFailSafe FailSafe(L"Held");
        R = App()->MessageBox(L"Held box", L"Held", MB_OKCANCEL);
    }
    EXPECT_EQ(R, IDCANCEL);
    EXPECT_EQ(FSeenDuringBox, "messagebox caption=\"Held\" text=\"Held box\" flags=1 answer=1 after=600000");
    EXPECT_EQ(FHost->Events().back(), "messagebox closed");
    // Answered at once again after "answer 0": no real box.
    FHost->SetMessageBoxAnswer(0);
    EXPECT_EQ(App()->MessageBox(L"Quick", L"Held", MB_OK), IDOK);
    EXPECT_EQ(FHost->Events().back(), "messagebox caption=\"Held\" text=\"Quick\" flags=0 answer=1");
    EXPECT_EQ(FProbe.Runs(), 1);
}

TEST_F(StandInTest, ErrorsReportedToTheHostGoToTheTranscript)
{
    try {
        ZTAssertionFailed("No form provided", "DelphiIDE\\ZTAutoHider", 297);
    } catch (...) {
        ZTReportCurrentException();
    }
    EXPECT_EQ(FHost->Events().back(),
        "error class=\"EAssertionFailed\" message=\"No form provided\" source=\"DelphiIDE\\\\ZTAutoHider\" line=297");
    try {
        throw EZTInvalidCast();
    } catch (...) {
        ZTReportCurrentException();
    }
    EXPECT_EQ(FHost->Events().back(), "error class=\"EInvalidCast\" message=\"Invalid class typecast\"");
}

TEST_F(StandInTest, OpenFileFailsForAMissingFile)
{
    EXPECT_FALSE(FHost->OpenFile(L"C:\\no\\such\\folder\\Unit1.pas"));
    EXPECT_FALSE(FHost->OpenFile(L""));
    EXPECT_TRUE(FHost->ModuleFiles().empty());
    TZTStandInFront F;
    EXPECT_FALSE(FHost->Front(F));
    EXPECT_FALSE(FHost->MoveCaret(10, 1));
}

TEST_F(StandInTest, RequestsToWindowsOfTheThreadAreCounted)
{
    HWND Target = FHost->FormHandle(L"AppBuilder");
    // Each send is bounded, so that the sender ends (and is joined) even when
    // this thread stops pumping.
    TZTTestThread Sender(
        [Target] {
            char Block[16] = "request";
            COPYDATASTRUCT Data{1, sizeof Block, Block};
            DWORD_PTR Result = 0;
            for (int I = 0; I < 2; ++I)
                ::SendMessageTimeoutW(
                    Target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&Data), SMTO_NORMAL, 20000, &Result);
        },
        nullptr);
    EXPECT_TRUE(FHost->PumpUntilRequests(2, 20000));
    Sender.Join();
    EXPECT_EQ(FHost->RequestsServed(), 2);
}

// Without its thread hooks (the start benchmark's host) the stand-in still
// plays the IDE, but watches nothing on its thread: a request is handled and
// not counted.
TEST_F(StandInTest, WithoutItsThreadHooksTheHostCountsNoRequests)
{
    for (bool ThreadHooks : {true, false}) {
        SCOPED_TRACE(ThreadHooks ? "with the thread hooks" : "without them");
        FHost.reset();
        TZTStandInOptions O;
        O.ThreadHooks = ThreadHooks;
        FHost = std::make_unique<TZTStandInHost>(O);
        char Block[16] = "request";
        COPYDATASTRUCT Data{1, sizeof Block, Block};
        ::SendMessageW(FHost->FormHandle(L"AppBuilder"), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&Data));
        EXPECT_EQ(FHost->RequestsServed(), ThreadHooks ? 1 : 0);
        EXPECT_TRUE(HasEvent("host start ide=16 rows=40"));
    }
}

TEST_F(StandInTest, MouseMovesAreRealCursorMoves)
{
    ASSERT_TRUE(FHost->ShowForm(L"AppBuilder"));
    EXPECT_TRUE(FHost->MoveMouse(100, 50));
    POINT P{};
    ::GetCursorPos(&P);
    EXPECT_EQ(P.x, 100);
    EXPECT_EQ(P.y, 50);
}

TEST_F(StandInTest, ScriptCommandsDriveTheHost)
{
    struct {
        const char* Line;
        TZTScriptResult Result;
        const char* LastEvent; // prefix of the last transcript line
    } const Cases[] = {
        {"debugger on", TZTScriptResult::Continue, "debugger on"},
        {"app inactive", TZTScriptResult::Continue, "app inactive"},
        {"dock 1", TZTScriptResult::Continue, "dock controls=1"},
        {"inspector dock site", TZTScriptResult::Continue, "inspector dock site"},
        {"echo \"two words\" and\\more", TZTScriptResult::Continue, "echo \"two words and\\\\more\""},
        {"open \"C:\\no such\\x.pas\"", TZTScriptResult::Continue, "open \"C:\\\\no such\\\\x.pas\" result=failed"},
        {"# comment", TZTScriptResult::Continue, "open"},
        {"", TZTScriptResult::Continue, "open"},
        {"state main maximized", TZTScriptResult::Continue, "form state AppBuilder maximized"},
        {"state inspector normal", TZTScriptResult::Continue, "form state PropertyInspector normal"},
        {"state main sideways", TZTScriptResult::Error, "script error bad-argument"},
        {"state nowhere normal", TZTScriptResult::Error, "script error no-such-form"},
        {"answer 2 after 500", TZTScriptResult::Continue, "answer 2 after=500"},
        {"answer 6 after 0", TZTScriptResult::Continue, "answer 6"},
        {"answer 1 after soon", TZTScriptResult::Error, "script error bad-number"},
        {"answer 1 later 5", TZTScriptResult::Error, "script error unknown-command"},
        {"caret x 1", TZTScriptResult::Error, "script error bad-number"},
        {"caret 1 40000", TZTScriptResult::Error, "script error bad-number"},
        {"launch rockets", TZTScriptResult::Error, "script error unknown-command"},
        // Words that fit none of a known command's forms.
        {"quit now", TZTScriptResult::Error, "script error unknown-command command=\"quit now\""},
        {"dump all", TZTScriptResult::Error, "script error unknown-command"},
        {"debugger maybe", TZTScriptResult::Error, "script error unknown-command"},
        {"inspector float", TZTScriptResult::Error, "script error unknown-command"},
        {"inspector dock away", TZTScriptResult::Error, "script error bad-argument"},
        {"open", TZTScriptResult::Error, "script error bad-argument command=\"open\""},
        {"open a.pas b.pas", TZTScriptResult::Error, "script error unknown-command"},
        {"pump-requests 1 2 3", TZTScriptResult::Error, "script error unknown-command"},
        {"dock 65", TZTScriptResult::Error, "script error bad-number"},
        {"echo \"open", TZTScriptResult::Error, "script error unterminated-quote"},
        {"quit", TZTScriptResult::Quit, "script error"},
    };
    for (const auto& C : Cases) {
        EXPECT_EQ(ZTRunCommand(*FHost, C.Line), C.Result) << C.Line;
        EXPECT_EQ(FHost->Events().back().rfind(C.LastEvent, 0), 0u) << C.Line << " -> " << FHost->Events().back();
    }
    EXPECT_FALSE(FHost->AppActive());
}

TEST(StandInScript, HelpListsEachCommandWithItsArgumentsAndExplanation)
{
    const std::string Help = ZTStandInCommandHelp();
    for (const char* Line : {
             "\n  open FILE                    open FILE in the editor (as File|Open would)\n",
             "\n  activate main|inspector|none make the form the active window, or none\n",
             "\n  click-action PATH CAPTION TAG  click it through an action of that caption and tag\n",
             "\n  answer N [after MS]          answer every message box with button N (0: its first button),\n"
             "                               at once or after the box stayed open MS milliseconds\n",
             "\n  quit                         end the run\n",
         })
        EXPECT_NE(Help.find(Line), std::string::npos) << Line;
}

} // namespace
