// The host facade: start and stop of the stand-in IDE, and the operations
// a test or the script runner drives it by.
#include "ZTStandInState.h"

// The IDE's global services reference, exported for the plug-in to read.
extern "C" {
__declspec(dllexport) IBorlandIDEServices* BorlandIDEServices = nullptr;
}

using namespace ZTStandIn;

namespace ZTStandIn {

TZTStandInHost::TState* GState = nullptr;

void Emit(const std::string& Line)
{
    if (GState)
        GState->Emit(Line);
}

int Gen() { return GState ? GState->Options.Generation : 0; }

bool Offered(uint32_t Service) { return GState && (GState->Services & Service); }

void CountQuery(TZTHostInterface Kind)
{
    if (GState)
        ++GState->QueryCounts[Kind];
}

} // namespace ZTStandIn

namespace {

const wchar_t* const HostMenus[][3] = {
    {L"&File", L"&Open...", L"E&xit"},
    {L"&Edit", L"&Undo", L"Cu&t"},
    {L"&Search", L"&Find...", L"&Replace..."},
    {L"&View", L"&Project Manager", L"Object &Inspector"},
    {L"&Project", L"&Compile", L"&Options..."},
    {L"&Run", L"&Run", L"&Program Reset"},
    {L"&Component", L"&Install Component...", L"Install &Packages..."},
    {L"&Tools", L"&Environment Options...", L"&Editor Options..."},
    {L"&Window", L"&Next Window", L"&Window List..."},
    {L"&Help", L"&Contents", L"&About..."},
};

// The form Name among the IDE's own, or null.
TFormObj* FindForm(TZTStandInHost::TState& S, const std::wstring& Name)
{
    for (TFormObj* F : {S.AppBuilder.Get(), S.Inspector.Get(), S.DockSite.Get()})
        if (F && SameText(F->FName, Name))
            return F;
    return nullptr;
}

} // namespace

TZTStandInHost::TZTStandInHost(const TZTStandInOptions& Options) : FState(std::make_unique<TState>())
{
    auto& S = *FState;
    S.Options = Options;
    S.Services = Options.Services;
    GState = &S;

    INITCOMMONCONTROLSEX Icc{sizeof Icc, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&Icc);

    S.ServicesObj = TZTIntf<TServicesObj>::Adopt(new TServicesObj());
    S.ZTMessages = TZTIntf<TZTMessagesObj>::Adopt(new TZTMessagesObj());
    S.App = TZTIntf<TApplicationObj>::Adopt(new TApplicationObj());

    // The main menu with the IDE's own top-level menus; the main window is
    // made with its real menu bar.
    S.MainMenu = TZTIntf<TMainMenuObj>::Adopt(new TMainMenuObj());
    S.Destroying = true; // no rebuilds while filling
    TMenuItemObj* Root = AsItem(S.MainMenu->FItems.Get());
    for (const auto& Row : HostMenus) {
        TZTIntf<IZTMenuItem> Top = TZTIntf<IZTMenuItem>::Adopt(new TMenuItemObj());
        AsItem(Top.Get())->FCaption = Row[0];
        AsItem(Top.Get())->FHostItem = true;
        for (int I = 1; I < 3; ++I) {
            TZTIntf<IZTMenuItem> Sub = TZTIntf<IZTMenuItem>::Adopt(new TMenuItemObj());
            AsItem(Sub.Get())->FCaption = Row[I];
            AsItem(Sub.Get())->FHostItem = true;
            Top->Add(Sub.Get());
        }
        Root->Add(Top.Get());
    }
    S.Destroying = false;
    S.MenuBar = S.BuildMenuBar();

    // The main window exists from the start (it is the application's window);
    // the inspector's and the dock site's windows are made at their first use.
    using TFormWindow = TState::TFormWindow;
    std::wstring Title = L"Stand-in IDE " + std::to_wstring(Options.Generation);
    S.AppBuilder = TZTIntf<TFormObj>::Adopt(
        S.MakeForm(L"AppBuilder", L"TAppBuilder", Title.c_str(), 0, 0, 1024, 200, TFormWindow::Now, S.MenuBar));
    S.Inspector = TZTIntf<TFormObj>::Adopt(S.MakeForm(
        L"PropertyInspector", L"TPropertyInspector", L"Object Inspector", 0, 200, 250, 500, TFormWindow::OnFirstUse));
    S.DockSite = TZTIntf<TFormObj>::Adopt(
        S.MakeForm(L"DockSite", L"TDockSite", L"Dock Site", 300, 250, 400, 400, TFormWindow::OnFirstUse));
    for (TFormObj* F : {S.AppBuilder.Get(), S.Inspector.Get(), S.DockSite.Get()}) {
        bool Listed = true;
        for (const std::wstring& Name : Options.UnlistedForms)
            Listed = Listed && !SameText(Name, F->FName);
        if (Listed)
            S.App->Own(F);
    }

    // The bottom dock panel of the main window, its window made at its first use.
    auto* Panel = new TWinControlObj();
    Panel->FName = L"DockBottomPanel";
    Panel->FClassName = L"TPanel";
    Panel->FParentCtl = S.AppBuilder.Get();
    Panel->FMakeWindow = [Main = S.AppBuilder.Get()] {
        return ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 120, 1000, 40, Main->Handle(), nullptr,
            ::GetModuleHandleW(nullptr), nullptr);
    };
    S.DockPanel = TZTIntf<TWinControlObj>::Adopt(Panel);
    S.AppBuilder->Own(Panel);
    S.AppBuilder->FControls.emplace_back(Panel);
    S.AppBuilder->Own(S.MainMenu.Get());

    DWORD Thread = ::GetCurrentThreadId();
    if (Options.ThreadHooks) {
        S.CallWndRet = ::SetWindowsHookExW(WH_CALLWNDPROCRET, CallWndRetHook, nullptr, Thread);
        S.Cbt = ::SetWindowsHookExW(WH_CBT, CbtHook, nullptr, Thread);
        S.Mouse = ::SetWindowsHookExW(WH_MOUSE, MouseHook, nullptr, Thread);
    }
    S.HostThread = Thread;
    S.DebugOutput = ::AddVectoredExceptionHandler(1, DebugOutputHandler);

    PublishServices(true);
    S.Emit("host start ide=" + Num(Options.Generation) + " rows=" + Num(Options.Rows));
}

TZTStandInHost::~TZTStandInHost()
{
    auto& S = *FState;
    S.Emit("host stop");
    // The forms go first, so that their destroy notifications still find
    // the whole IDE in place.
    if (S.Inspector)
        S.Inspector->Destroy();
    if (S.DockSite)
        S.DockSite->Destroy();
    if (S.AppBuilder)
        S.AppBuilder->Destroy();
    S.Destroying = true;
    PublishServices(false);
    for (HHOOK H : {S.CallWndRet, S.Cbt, S.Mouse})
        if (H)
            ::UnhookWindowsHookEx(H);
    if (S.DebugOutput)
        ::RemoveVectoredExceptionHandler(S.DebugOutput);
    S.Modules.clear();
    S.Current = nullptr;
    if (S.MenuBar)
        ::DestroyMenu(S.MenuBar);
    S.MenuCommands.clear();
    S.MainMenu.Reset();
    S.DockPanel.Reset();
    S.App.Reset();
    S.AppBuilder.Reset();
    S.Inspector.Reset();
    S.DockSite.Reset();
    S.ZTMessages.Reset();
    S.ServicesObj.Reset();
    GState = nullptr;
}

IBorlandIDEServices* TZTStandInHost::Services() const
{
    return static_cast<IBorlandIDEServices*>(FState->ServicesObj.Get());
}

void TZTStandInHost::PublishServices(bool Publish) { BorlandIDEServices = Publish ? Services() : nullptr; }

void TZTStandInHost::SetServices(uint32_t Services) { FState->Services = Services; }
uint32_t TZTStandInHost::OfferedServices() const { return FState->Services; }

int TZTStandInHost::QueryCount(TZTHostInterface Kind) const
{
    auto It = FState->QueryCounts.find(Kind);
    return It == FState->QueryCounts.end() ? 0 : It->second;
}

int TZTStandInHost::Generation() const { return FState->Options.Generation; }
const std::vector<std::string>& TZTStandInHost::Events() const { return FState->Events; }
void TZTStandInHost::ClearEvents() { FState->Events.clear(); }
void TZTStandInHost::Event(const std::string& Line) { FState->Emit(Line); }
const std::vector<TZTStandInMessage>& TZTStandInHost::Messages() const { return FState->Messages; }

bool TZTStandInHost::OpenFile(const std::wstring& FileName) { return ZTStandInOpen(FileName); }

bool TZTStandInHost::Front(TZTStandInFront& F) const
{
    TModuleObj* M = FState->Current;
    if (!M)
        return false;
    F = TZTStandInFront{};
    F.FileName = M->FFront ? ZTTakeBStr(M->FFront->GetFileName()) : M->FFileName;
    F.FormShown = M->FFront && M->FFront == M->FForm;
    if (M->FSource) {
        auto* V = static_cast<TEditViewObj*>(M->FSource->FView.Get());
        F.Line = V->FCursor.Line;
        F.Col = V->FCursor.Col;
        F.TopLine = V->FTop.Line;
    }
    return true;
}

std::vector<std::wstring> TZTStandInHost::ModuleFiles() const
{
    std::vector<std::wstring> R;
    for (auto& M : FState->Modules)
        R.push_back(M->FFileName);
    return R;
}

bool TZTStandInHost::MoveCaret(int32_t Line, int16_t Col)
{
    TZTIntf<IOTAEditorServices> Ed;
    if (FAILED(Services()->QueryInterface(
            ZTHostIID(hiOTAEditorServices, Generation()), reinterpret_cast<void**>(Ed.Put()))))
        return false;
    TZTIntf<IOTAEditView> View;
    Ed->GetTopView(View.Put());
    if (!View)
        return false;
    TOTAEditPos P{Col, Line};
    View->SetCursorPos(&P);
    View->MoveViewToCursor();
    View->Paint();
    return true;
}

void TZTStandInHost::SetDebugging(bool On)
{
    FState->Debugging = On;
    FState->Emit(std::string("debugger ") + (On ? "on" : "off"));
}

void TZTStandInHost::SetAppActive(bool Active)
{
    FState->AppActive = Active;
    FState->Emit(std::string("app ") + (Active ? "active" : "inactive"));
}

bool TZTStandInHost::AppActive() const { return FState->AppActive; }

bool TZTStandInHost::ShowForm(const std::wstring& Name)
{
    TFormObj* F = FindForm(*FState, Name);
    const HWND Window = F ? F->Handle() : nullptr;
    if (!Window)
        return false;
    const TZTWindowState State = F->GetWindowState();
    const bool WasVisible = ::IsWindowVisible(Window);
    const int Shown = F->FShowCount;
    ::ShowWindow(Window,
        State == wsMaximized       ? SW_SHOWMAXIMIZED
            : State == wsMinimized ? SW_SHOWMINIMIZED
                                   : SW_SHOWNORMAL);
    // A window shown straight into its maximised or minimised state gets no
    // WM_SHOWWINDOW; the form is shown all the same.
    if (!WasVisible && F->FShowCount == Shown && ::IsWindowVisible(Window))
        F->NotifyShown();
    ::UpdateWindow(Window);
    return true;
}

bool TZTStandInHost::SetFormState(const std::wstring& Name, TZTWindowState State)
{
    TFormObj* F = FindForm(*FState, Name);
    if (!F)
        return false;
    F->SetWindowState(State);
    return true;
}

void TZTStandInHost::ActivateForm(const std::wstring& Name)
{
    TFormObj* F = FindForm(*FState, Name);
    ::SetActiveWindow(F ? F->Handle() : nullptr);
    ProcessPending();
    HWND Active = ::GetActiveWindow();
    TFormObj* Now = Active ? FormOf(Active) : nullptr;
    FState->Emit("activate " + (Now ? ZTStandInUtf8(Now->FName) : std::string("none")));
}

HWND TZTStandInHost::FormHandle(const std::wstring& Name) const
{
    TFormObj* F = FindForm(*FState, Name);
    return F ? F->Handle() : nullptr;
}

IZTForm* TZTStandInHost::Form(const std::wstring& Name) const { return FindForm(*FState, Name); }

void TZTStandInHost::SetDockedControls(int Count)
{
    auto& S = *FState;
    TWinControlObj* P = S.DockPanel.Get();
    if (Count < 0)
        Count = 0;
    while (static_cast<int>(P->FControls.size()) > Count)
        P->FControls.pop_back();
    while (static_cast<int>(P->FControls.size()) < Count) {
        auto* C = new TWinControlObj();
        C->FName = L"DockedControl" + std::to_wstring(P->FControls.size() + 1);
        C->FClassName = L"TPanel";
        C->FParentCtl = P;
        C->FHandle = ::CreateWindowExW(0, L"STATIC", C->FName.c_str(), WS_CHILD | WS_VISIBLE,
            static_cast<int>(P->FControls.size()) * 100, 0, 100, 40, P->Handle(), nullptr, ::GetModuleHandleW(nullptr),
            nullptr);
        P->FControls.push_back(TZTIntf<IZTControl>::Adopt(C));
    }
    S.Emit("dock controls=" + Num(Count));
}

void TZTStandInHost::DockInspector(TZTInspectorDock Where)
{
    auto& S = *FState;
    TFormObj* I = S.Inspector.Get();
    TFormObj* Site = Where == TZTInspectorDock::MainForm ? S.AppBuilder.Get()
        : Where == TZTInspectorDock::DockSite            ? S.DockSite.Get()
                                                         : nullptr;
    const HWND Window = I->Handle();
    LONG Style = ::GetWindowLongW(Window, GWL_STYLE);
    bool Visible = Style & WS_VISIBLE;
    if (Site) {
        ::SetWindowLongW(Window, GWL_STYLE, (Style & ~(WS_OVERLAPPEDWINDOW | WS_POPUP)) | WS_CHILD);
        ::SetParent(Window, Site->Handle());
        ::SetWindowPos(Window, nullptr, 0, 0, 250, 150, SWP_NOZORDER | SWP_FRAMECHANGED);
        if (Site == S.DockSite.Get())
            ::ShowWindow(Site->Handle(), SW_SHOWNORMAL);
    } else {
        ::SetParent(Window, nullptr);
        ::SetWindowLongW(Window, GWL_STYLE, (Style & ~WS_CHILD) | WS_OVERLAPPEDWINDOW);
        ::SetWindowPos(Window, nullptr, 0, 200, 250, 500, SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    if (Visible)
        ::ShowWindow(Window, SW_SHOWNA);
    I->FParentCtl = Site;
    S.InspectorDock = Where;
    S.Emit(std::string("inspector dock ") +
        (Where == TZTInspectorDock::MainForm          ? "main"
                : Where == TZTInspectorDock::DockSite ? "site"
                                                      : "none"));
}

void TZTStandInHost::SetMessageBoxAnswer(int Answer, unsigned AfterMs)
{
    FState->Answer = Answer;
    FState->AnswerAfterMs = AfterMs;
}

std::vector<std::wstring> TZTStandInHost::MenuCaptions() const
{
    std::vector<std::wstring> R;
    for (auto& I : AsItem(FState->MainMenu->FItems.Get())->FItems)
        R.push_back(AsItem(I.Get())->FCaption);
    return R;
}

bool TZTStandInHost::ClickMenu(const std::wstring& Path)
{
    auto& S = *FState;
    TMenuItemObj* Item = S.FindPath(Path);
    if (!Item) {
        S.Emit("menu click " + Q(Path) + " not-found");
        return false;
    }
    for (auto& [Id, It] : S.MenuCommands)
        if (It == Item) {
            ::SendMessageW(S.AppBuilder->Handle(), WM_COMMAND, MAKEWPARAM(Id, 0), 0);
            return true;
        }
    S.Emit("menu click " + Q(Path) + " not-a-command");
    return false;
}

bool TZTStandInHost::ClickMenuViaAction(const std::wstring& Path, const std::wstring& Caption, int32_t Tag)
{
    auto& S = *FState;
    TMenuItemObj* Item = S.FindPath(Path);
    if (!Item) {
        S.Emit("menu click " + Q(Path) + " not-found");
        return false;
    }
    TZTIntf<TActionObj> Action = TZTIntf<TActionObj>::Adopt(new TActionObj());
    Action->FCaption = Caption;
    Action->FTag = Tag;
    TZTIntf<IZTMenuItem> Keep(Item);
    S.Emit("menu click " + Q(Item->Path()) + " action=" + Q(Caption) + " tag=" + Num(Tag));
    ZTCallNotify(Item->FOnClick, static_cast<IZTAction*>(Action.Get()));
    return true;
}

void TZTStandInHost::ProcessPending()
{
    MSG M;
    while (::PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&M);
        ::DispatchMessageW(&M);
    }
}

namespace {

// Pumps messages until Done() or the time is up; true when Done().
template <typename F>
bool PumpWhile(unsigned TimeoutMs, F Done)
{
    DWORD Start = ::GetTickCount();
    for (;;) {
        MSG M;
        while (::PeekMessageW(&M, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&M);
            ::DispatchMessageW(&M);
        }
        if (Done())
            return true;
        DWORD Elapsed = ::GetTickCount() - Start;
        if (Elapsed >= TimeoutMs)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, TimeoutMs - Elapsed, QS_ALLINPUT);
    }
}

} // namespace

bool TZTStandInHost::MoveMouse(int X, int Y)
{
    auto& S = *FState;
    S.MouseSeen = false;
    S.MouseTarget = POINT{X, Y};
    ::SetCursorPos(X, Y);
    bool Seen = PumpWhile(1000, [&S] { return S.MouseSeen; });
    S.Emit("mouse x=" + Num(X) + " y=" + Num(Y) + (Seen ? " delivered" : " not-delivered"));
    return Seen;
}

void TZTStandInHost::Pump(unsigned Milliseconds)
{
    PumpWhile(Milliseconds, [] { return false; });
    FState->Emit("pump ms=" + Num(Milliseconds));
}

bool TZTStandInHost::PumpUntilRequests(int Count, unsigned TimeoutMs)
{
    auto& S = *FState;
    bool Ok = PumpWhile(TimeoutMs, [&S, Count] { return S.RequestsServed >= Count; });
    S.Emit("pump requests=" + Num(Count) + " served=" + Num(S.RequestsServed) + (Ok ? "" : " timeout"));
    return Ok;
}

int TZTStandInHost::RequestsServed() const { return FState->RequestsServed; }

void TZTStandInHost::Dump()
{
    auto& S = *FState;
    TZTStandInFront F;
    if (Front(F))
        S.Emit("dump front file=" + Q(F.FileName) + " view=" + (F.FormShown ? "form" : "source") +
            " line=" + Num(F.Line) + " col=" + Num(F.Col) + " top=" + Num(F.TopLine));
    else
        S.Emit("dump front none");
    for (auto& M : S.Modules)
        S.Emit("dump module " + Q(M->FFileName) + " editors=" + Num(M->FEditors.size()));
    for (TFormObj* Form : {S.AppBuilder.Get(), S.Inspector.Get()}) {
        if (!Form || !Form->Handle())
            continue;
        RECT B;
        Form->GetBoundsRect(&B);
        TZTWindowState St = Form->GetWindowState();
        S.Emit("dump form " + ZTStandInUtf8(Form->FName) + " left=" + Num(B.left) + " top=" + Num(B.top) +
            " right=" + Num(B.right) + " bottom=" + Num(B.bottom) + " state=" +
            (St == wsMinimized          ? "minimized"
                    : St == wsMaximized ? "maximized"
                                        : "normal") +
            " visible=" + Num(Form->GetVisible() ? 1 : 0));
    }
    std::string Menu = "dump menu";
    TMenuItemObj* Root = AsItem(S.MainMenu->FItems.Get());
    for (auto& I : Root->FItems)
        Menu += " " + Q(AsItem(I.Get())->FCaption);
    S.Emit(Menu);
    for (auto& I : Root->FItems) {
        TMenuItemObj* Top = AsItem(I.Get());
        if (Top->FHostItem)
            continue;
        std::string Sub = "dump submenu " + Q(Top->FCaption) + " index=" + Num(Top->GetMenuIndex());
        for (auto& C : Top->FItems)
            Sub += " " + Q(AsItem(C.Get())->FCaption);
        S.Emit(Sub);
    }
    S.Emit("dump requests served=" + Num(S.RequestsServed));
}
