// A request that arrives while an earlier request's error box is up is
// served on its own, and neither request's texts are mixed with the other's.
#include "ZTPluginSession.h"

#include "ZTHostPtr.h"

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
class TModalApplication final : public IZTApplication {
public:
    TModalApplication(IZTApplication* Inner, TZTPluginSession& Session) : FInner(Inner), FSession(Session) {}

    std::vector<std::wstring> BoxTexts;
    std::wstring SecondRequest;
    TZTToolRun SecondRun;

    HRESULT __stdcall QueryInterface(REFIID Iid, void** Result) override
    {
        if (Iid == IID_IUnknown || Iid == ZTIIDOf<IZTApplication>() || Iid == ZTIIDOf<IZTComponent>()) {
            *Result = static_cast<IZTApplication*>(this);
            return S_OK;
        }
        return FInner->QueryInterface(Iid, Result);
    }
    ULONG __stdcall AddRef() override { return 2; }
    ULONG __stdcall Release() override { return 1; }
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
        if (BoxTexts.size() == 1 && !SecondRequest.empty()) {
            HANDLE Output = nullptr;
            HANDLE Process = FSession.StartTool(SecondRequest, Output);
            SecondRun = FSession.FinishTool(Process, Output);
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

class TModalVCL final : public IZTVCLServices {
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
    ULONG __stdcall AddRef() override { return 2; }
    ULONG __stdcall Release() override { return 1; }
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

class TModalServices final : public IBorlandIDEServices {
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
    ULONG __stdcall AddRef() override { return 2; }
    ULONG __stdcall Release() override { return 1; }

private:
    IBorlandIDEServices* FInner;
    IZTVCLServices* FVcl;
};

class PluginReentry : public ::testing::TestWithParam<TZTDeliverable> {
protected:
    static void SetUpTestSuite() { ZTUsePluginTestDesktop(); }
};

} // namespace

TEST_P(PluginReentry, ASecondRequestDuringTheFirstOnesErrorBoxIsServedOnItsOwn)
{
    TZTPluginSession S(GetParam());
    TZTIntf<IZTVCLServices> HostVcl =
        TZTIntf<IBorlandIDEServices>(S.Host().Services()).Query<IZTVCLServices>();
    ASSERT_TRUE(HostVcl);
    TZTIntf<IZTApplication> HostApp;
    ASSERT_EQ(HostVcl->GetApplication(HostApp.Put()), S_OK);
    TModalApplication App(HostApp.Get(), S);
    TModalVCL Vcl(HostVcl.Get(), &App);
    TModalServices Services(S.Host().Services(), &Vcl);
    // The plug-in sees the wrapping services as the IDE's, for the whole test.
    ASSERT_EQ(ExportedServices(), S.Host().Services());
    struct TRestore {
        IBorlandIDEServices* Saved;
        ~TRestore() { ExportedServices() = Saved; }
    } Restore{ExportedServices()};
    ExportedServices() = &Services;

    const std::wstring First = ZTSampleFile(L"FirstMissing.pas");
    const std::wstring Second = ZTSampleFile(L"SecondMissing.pas");
    App.SecondRequest = L"edit \"" + Second + L"\" --line 22 --col 2";
    ASSERT_TRUE(S.Enter(&Services));
    const TZTToolRun FirstRun = S.RunTool(L"edit \"" + First + L"\" --line 11 --col 1");
    S.Terminate();

    EXPECT_EQ(FirstRun.ExitCode, 0u) << FirstRun.Output;
    EXPECT_TRUE(App.SecondRun.Finished);
    EXPECT_EQ(App.SecondRun.ExitCode, 0u) << App.SecondRun.Output;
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

INSTANTIATE_TEST_SUITE_P(Deliverables, PluginReentry, ::testing::ValuesIn(ZTDeliverables), TZTDeliverableName());
