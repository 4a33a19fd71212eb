// A small plug-in library for the scripted runs of idehost.exe: it reaches
// the IDE only through the host layer, from its own module, the way the real
// plug-in does. It checks the services against BorlandIDEServices, adds a
// menu "Sample" before "Window", chains the main window's show handler,
// writes to the message view, shows a system message box and reports an
// error to the IDE's handler; its terminate procedure takes everything back.
#include "ZTHostQuery.h"

namespace {

TZTIntf<IZTMenuItem> GMenu;
TZTIntf<IZTForm> GMainForm;
TZTNotifyEvent GOldOnShow{nullptr, nullptr};

void Title(const wchar_t* Text)
{
    if (TZTIntf<IOTAMessageServices> M = ZTStrictQuery<IOTAMessageServices>())
        M->AddTitleMessage(Text);
}

void __stdcall HelloClick(void* /*Data*/, IZTComponent* Sender)
{
    try {
        std::wstring Text = L"hello from " + ZTTakeBStr(Sender->GetClassName());
        Title(Text.c_str());
        int Answer = ::MessageBoxW(nullptr, L"Shown by the sample", L"Sample box", MB_YESNO);
        Title(Answer == IDYES ? L"box answered yes" : L"box answered otherwise");
    } catch (...) {
        ZTReportCurrentException();
    }
}

void __stdcall FailClick(void* /*Data*/, IZTComponent* Sender)
{
    try {
        ZTAs<IZTForm>(Sender); // a menu item is no form
    } catch (...) {
        ZTReportCurrentException();
    }
}

void __stdcall MainShow(void* /*Data*/, IZTComponent* Sender)
{
    try {
        Title(L"sample saw the main window shown");
        ZTCallNotify(GOldOnShow, Sender);
    } catch (...) {
        ZTReportCurrentException();
    }
}

TZTIntf<IZTMenuItem> NewItem(IZTVCLServices* Vcl, const wchar_t* Caption, TZTNotifyProc Click)
{
    TZTIntf<IZTMenuItem> Item;
    ZTCheckHost(Vcl->CreateMenuItem(Item.Put()), "CreateMenuItem");
    Item->SetCaption(Caption);
    if (Click) {
        TZTNotifyEvent E{Click, nullptr};
        Item->SetOnClick(&E);
    }
    return Item;
}

void __stdcall Terminate()
{
    try {
        if (GMainForm) {
            GMainForm->SetOnShow(&GOldOnShow);
            GMainForm.Reset();
        }
        TZTIntf<IZTMainMenu> Menu;
        if (TZTIntf<INTAServices> Nta = ZTStrictQuery<INTAServices>())
            Nta->GetMainMenu(Menu.Put());
        TZTIntf<IZTMenuItem> Items;
        if (Menu && SUCCEEDED(Menu->GetItems(Items.Put())) && Items && GMenu)
            Items->Remove(GMenu.Get());
        GMenu.Reset();
        Title(L"sample terminated");
    } catch (...) {
        ZTReportCurrentException();
    }
}

} // namespace

extern "C" BOOL __stdcall INITWIZARD0001(
    IBorlandIDEServices* Services, TZTWizardRegisterProc /*RegisterProc*/, TZTWizardTerminateProc* Terminator)
{
    try {
        if (!Services || Services != ZTBorlandIDEServices())
            return FALSE;
        *Terminator = Terminate;
        ZTStrictQueryOf<IOTAServices>(Services);
        TZTIntf<IZTVCLServices> Vcl = ZTGetVCLServices();
        TZTIntf<IZTApplication> App = ZTGetApplication();
        ZTCheckHost(App->GetMainForm(GMainForm.Put()), "GetMainForm");
        GMainForm->GetOnShow(&GOldOnShow);
        TZTNotifyEvent Show{MainShow, nullptr};
        GMainForm->SetOnShow(&Show);

        GMenu = NewItem(Vcl.Get(), L"&Sample", nullptr);
        ZTCheckHost(GMenu->Add(NewItem(Vcl.Get(), L"Say &hello", HelloClick).Get()), "Add");
        ZTCheckHost(GMenu->Add(NewItem(Vcl.Get(), L"&Fail", FailClick).Get()), "Add");
        TZTIntf<IZTMainMenu> Menu;
        ZTCheckHost(ZTStrictQuery<INTAServices>()->GetMainMenu(Menu.Put()), "GetMainMenu");
        TZTIntf<IZTMenuItem> Items, Window;
        ZTCheckHost(Menu->GetItems(Items.Put()), "GetItems");
        if (Items->Find(L"Window", Window.Put()) == S_OK)
            ZTCheckHost(Items->Insert(Window->GetMenuIndex(), GMenu.Get()), "Insert");
        Title(L"sample installed");
        return TRUE;
    } catch (...) {
        ZTReportCurrentException();
        return FALSE;
    }
}
