// A request that arrives while an earlier request's error box is up is
// served on its own, and neither request's texts are mixed with the other's.
#include "ZTPluginSession.h"

#include "ZTHostObject.h"
#include "ZTHostPtr.h"
#include "ZTTestDesktop.h"

#include <gtest/gtest.h>

namespace {

// The services reference this program exports (the stand-in IDE's), which
// the plug-in reads as the IDE's global one.
IBorlandIDEServices*& ExportedServices()
{
    static auto* const Slot = reinterpret_cast<IBorlandIDEServices**>(
        ::GetProcAddress(::GetModuleHandleW(nullptr), ZT_BORLAND_IDE_SERVICES_EXPORT));
    return *Slot;
}

// The application object of the host, except that its modal message box
// runs a message loop of its own, as a real one does: the first box starts a
// second request and serves it before it closes.
class TModalApplication final : public TZTRefCounted<IZTApplication, TZTHostLifetime::Kept> {
public:
    TModalApplication(IZTApplication* Inner, TZTPluginSession& Session) : FInner(Inner), FSession(Session) {}

    std::vector<std::wstring> BoxTexts;
    // Tool runs made, one after the other, while the first box is up.
    std::vector<std::wstring> RequestsDuringFirstBox;
    std::vector<TZTToolRun> RunsDuringFirstBox;

    HRESULT __stdcall QueryInterface(REFIID Iid, void** Result) override
    {
        if (Iid == IID_IUnknown || Iid == ZTIIDOf<IZTApplication>() || Iid == ZTIIDOf<IZTComponent>()) {
            *Result = static_cast<IZTApplication*>(this);
            return S_OK;
        }
        return FInner->QueryInterface(Iid, Result);
    }
    BSTR __stdcall GetName() override { return FInner->GetName(); }
    void __stdcall SetName(const wchar_t* Name) override { FInner->SetName(Name); }
    BSTR __stdcall GetClassName() override { return FInner->GetClassName(); }
    HRESULT __stdcall FindComponent(const wchar_t* Name, IZTComponent** Result) override
    {
        return FInner->FindComponent(Name, Result);
    }
    int32_t __stdcall GetComponentCount() override { return FInner->GetComponentCount(); }
    HRESULT __stdcall GetComponent(int32_t Index, IZTComponent** Result) override
    {
        return FInner->GetComponent(Index, Result);
    }
    HWND __stdcall GetHandle() override { return FInner->GetHandle(); }
    BOOL __stdcall GetActive() override { return FInner->GetActive(); }
    void __stdcall ProcessMessages() override { FInner->ProcessMessages(); }
    int32_t __stdcall MessageBox(const wchar_t* Text, const wchar_t* Caption, int32_t Flags) override
    {
        BoxTexts.emplace_back(Text ? Text : L"");
        if (BoxTexts.size() == 1) {
            for (const std::wstring& Request : RequestsDuringFirstBox)
                RunsDuringFirstBox.push_back(FSession.RunTool(Request));
        }
        return FInner->MessageBox(Text, Caption, Flags);
    }
    HRESULT __stdcall GetMainForm(IZTForm** Result) override { return FInner->GetMainForm(Result); }
    void __stdcall HandleError(
        const wchar_t* ErrorClass, const wchar_t* Message, const wchar_t* SourcePath, int32_t Line) override
    {
        FInner->HandleError(ErrorClass, Message, SourcePath, Line);
    }

private:
    IZTApplication* FInner;
    TZTPluginSession& FSession;
};

class TModalVCL final : public TZTRefCounted<IZTVCLServices, TZTHostLifetime::Kept> {
public:
    TModalVCL(IZTVCLServices* Inner, IZTApplication* App) : FInner(Inner), FApp(App) {}
    HRESULT __stdcall QueryInterface(REFIID Iid, void** Result) override
    {
        if (Iid == IID_IUnknown || Iid == ZTIIDOf<IZTVCLServices>()) {
            *Result = static_cast<IZTVCLServices*>(this);
            return S_OK;
        }
        return FInner->QueryInterface(Iid, Result);
    }
    HRESULT __stdcall GetApplication(IZTApplication** Result) override
    {
        *Result = FApp;
        return S_OK;
    }
    HRESULT __stdcall CreateMenuItem(IZTMenuItem** Result) override { return FInner->CreateMenuItem(Result); }
    HRESULT __stdcall CreateBitmap(IZTBitmap** Result) override { return FInner->CreateBitmap(Result); }

private:
    IZTVCLServices* FInner;
    IZTApplication* FApp;
};

class TModalServices final : public TZTRefCounted<IBorlandIDEServices, TZTHostLifetime::Kept> {
public:
    TModalServices(IBorlandIDEServices* Inner, IZTVCLServices* Vcl) : FInner(Inner), FVcl(Vcl) {}
    HRESULT __stdcall QueryInterface(REFIID Iid, void** Result) override
    {
        if (Iid == IID_IUnknown || Iid == ZTIIDOf<IBorlandIDEServices>()) {
            *Result = static_cast<IBorlandIDEServices*>(this);
            return S_OK;
        }
        if (Iid == ZTIIDOf<IZTVCLServices>()) {
            *Result = FVcl;
            return S_OK;
        }
        return FInner->QueryInterface(Iid, Result);
    }

private:
    IBorlandIDEServices* FInner;
    IZTVCLServices* FVcl;
};

// The session's host wrapped so that the application's message box runs a
// loop of its own; the plug-in sees the wrapping services as the IDE's while
// the object lives.
class TModalHost {
public:
    explicit TModalHost(TZTPluginSession& S)
        : FHostVcl(TZTIntf<IBorlandIDEServices>(S.Host().Services()).Query<IZTVCLServices>()),
          FHostApp(HostApplication(FHostVcl)),
          App(FHostApp.Get(), S),
          FVcl(FHostVcl.Get(), &App),
          Services(S.Host().Services(), &FVcl),
          FSaved(ExportedServices())
    {
        EXPECT_EQ(FSaved, S.Host().Services());
        ExportedServices() = &Services;
    }
    ~TModalHost() { ExportedServices() = FSaved; }
    TModalHost(const TModalHost&) = delete;
    TModalHost& operator=(const TModalHost&) = delete;

private:
    static TZTIntf<IZTApplication> HostApplication(const TZTIntf<IZTVCLServices>& Vcl)
    {
        TZTIntf<IZTApplication> App;
        EXPECT_TRUE(Vcl && Vcl->GetApplication(App.Put()) == S_OK);
        return App;
    }
    TZTIntf<IZTVCLServices> FHostVcl;
    TZTIntf<IZTApplication> FHostApp;

public:
    TModalApplication App;

private:
    TModalVCL FVcl;

public:
    TModalServices Services;

private:
    IBorlandIDEServices* FSaved;
};

class PluginReentry : public ::testing::TestWithParam<TZTDeliverable> {
protected:
    static void SetUpTestSuite() { ZTUseOwnTestDesktop(); }
};

} // namespace

TEST_P(PluginReentry, ASecondRequestDuringTheFirstOnesErrorBoxIsServedOnItsOwn)
{
    TZTPluginSession S(GetParam());
    TModalHost Host(S);
    TModalApplication& App = Host.App;

    const std::wstring First = ZTSampleFile(L"FirstMissing.pas");
    const std::wstring Second = ZTSampleFile(L"SecondMissing.pas");
    App.RequestsDuringFirstBox = {L"edit \"" + Second + L"\" --line 22 --col 2"};
    ASSERT_TRUE(S.Enter(&Host.Services));
    const TZTToolRun FirstRun = S.RunTool(L"edit \"" + First + L"\" --line 11 --col 1");
    S.Terminate();

    EXPECT_EQ(FirstRun.ExitCode, 0u) << FirstRun.Output;
    ASSERT_EQ(App.RunsDuringFirstBox.size(), 1u);
    EXPECT_TRUE(App.RunsDuringFirstBox[0].Finished);
    EXPECT_EQ(App.RunsDuringFirstBox[0].ExitCode, 0u) << App.RunsDuringFirstBox[0].Output;
    const std::wstring FirstText = L"The IDE failed to edit the file \"" + First + L"\" for an unspecified reason.";
    const std::wstring SecondText = L"The IDE failed to edit the file \"" + Second + L"\" for an unspecified reason.";
    EXPECT_EQ(App.BoxTexts, (std::vector<std::wstring>{FirstText, SecondText}));
    const auto& Messages = S.Host().Messages();
    ASSERT_EQ(Messages.size(), 2u);
    EXPECT_EQ(Messages[0].FileName, First);
    EXPECT_EQ(Messages[0].Text, FirstText);
    EXPECT_EQ(Messages[0].Line, 11);
    EXPECT_EQ(Messages[1].FileName, Second);
    EXPECT_EQ(Messages[1].Text, SecondText);
    EXPECT_EQ(Messages[1].Line, 22);
    EXPECT_EQ(Messages[1].Column, 2);
    EXPECT_TRUE(S.EventsStartingWith("error").empty());
}

TEST_P(PluginReentry, ReloadsRequestedDuringARequestMakeOneReloadEachAfterIt)
{
    const std::wstring Ini = ZTStandInWide(GetParam().Name) + L".ini";
    TZTPluginSession S(
        GetParam(), {{Ini, "[Main]\r\nShowMenu=0\r\n"}, {L"English.lng", "[English]\r\n10001=Version\r\n"}});
    TModalHost Host(S);
    TModalApplication& App = Host.App;
    App.RequestsDuringFirstBox = {
        L"reload-translation", L"reload-config", L"reload-translation", L"reload-config", L"reload-translation"};
    ASSERT_TRUE(S.Enter(&Host.Services));
    // Both files unreadable: each reload that is carried out says so once.
    TZTLockedFile IniLock(S.FileBeside(Ini));
    TZTLockedFile LngLock(S.FileBeside(L"English.lng"));
    ASSERT_TRUE(IniLock.Locked() && LngLock.Locked());
    const std::wstring Missing = ZTSampleFile(L"FirstMissing.pas");
    const TZTToolRun FirstRun = S.RunTool(L"edit \"" + Missing + L"\"");
    S.Terminate();

    EXPECT_EQ(FirstRun.ExitCode, 0u) << FirstRun.Output;
    ASSERT_EQ(App.RunsDuringFirstBox.size(), 5u);
    for (const TZTToolRun& Run : App.RunsDuringFirstBox)
        EXPECT_EQ(Run.ExitCode, 0u) << "accepted while waiting its turn: " << Run.Output;
    int SettingsLines = 0, TranslationLines = 0;
    for (const TZTStandInMessage& M : S.Host().Messages()) {
        if (M.Tool)
            continue;
        SettingsLines += M.Text.rfind(L"The settings were not reloaded, the settings in use are kept: ", 0) == 0;
        TranslationLines += M.Text.rfind(L"The translation was not reloaded, the texts in use are kept: ", 0) == 0;
    }
    EXPECT_EQ(SettingsLines, 1);
    EXPECT_EQ(TranslationLines, 1);
    EXPECT_EQ(App.BoxTexts.size(), 1u);
    EXPECT_TRUE(S.EventsStartingWith("error").empty());
}

INSTANTIATE_TEST_SUITE_P(Deliverables, PluginReentry, ::testing::ValuesIn(ZTDeliverables), TZTDeliverableName());
