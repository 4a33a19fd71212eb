// Editor navigation and the message view against the stand-in IDE's host,
// linked into this program (it exports BorlandIDEServices like the IDE).
#include "ZTOTAAPI.h"

#include "ZTHandle.h"
#include "ZTStandInHost.h"
#include "ZTTempFolder.h"
#include "ZTTestFiles.h"
#include "ZTTestSupport.h"
#include "ZTTextConv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

struct TZTOTAAPIInternals {
    static TString GetSourceFileName(const TString& N) { return TZTOTAAPI::GetSourceFileName(N); }
    static bool IsFileOpen(const TString& N) { return TZTOTAAPI::IsFileOpen(N); }
    static bool IsFileAvailable(const TString& N) { return TZTOTAAPI::IsFileAvailable(N); }
};

namespace {

// A folder of small source files, removed afterwards.
class TFixtureFolder {
public:
    TFixtureFolder() : FPath(ZTToWide(FFolder.Path()) + L"\\")
    {
        for (const wchar_t* File : {L"Unit1.pas", L"Unit1.dfm", L"Unit2.pas", L"Lonely.dfm", L"Project1.dpr",
                 L"Ghost.pas", L"Clx1.pas", L"Clx1.xfm"})
            Write(File);
    }
    void Write(const std::wstring& File)
    {
        std::string Text;
        for (int I = 1; I <= 200; ++I)
            Text += "line " + std::to_string(I) + "\r\n";
        // By its wide name: a file name the 8-bit build cannot spell.
        const TZTFileHandle H(::CreateFileW(WName(File).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD Written = 0;
        ::WriteFile(H.get(), Text.data(), static_cast<DWORD>(Text.size()), &Written, nullptr);
    }
    TString Name(const std::wstring& File) const { return ZTFromWide(FPath + File); }
    std::wstring WName(const std::wstring& File) const { return FPath + File; }

private:
    TZTTempFolder FFolder{"otaapi"};
    std::wstring FPath;
};

class OTAAPITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZTOTAAPIStartup();
        MakeHost(40);
    }
    void TearDown() override
    {
        FHost.reset();
        ZTOTAAPIShutdown();
    }
    void MakeHost(int Rows)
    {
        FHost.reset();
        TZTStandInOptions O;
        O.Rows = Rows;
        O.Generation = ZTHostBoundGeneration;
        FHost = std::make_unique<TZTStandInHost>(O);
    }
    TZTStandInFront Front()
    {
        TZTStandInFront F;
        EXPECT_TRUE(FHost->Front(F));
        return F;
    }
    // Events from the first one that starts with From, in order.
    std::vector<std::string> EventsMatching(const std::vector<std::string>& Prefixes)
    {
        std::vector<std::string> R;
        for (const auto& E : FHost->Events())
            for (const auto& P : Prefixes)
                if (E.rfind(P, 0) == 0)
                    R.push_back(E);
        return R;
    }

    TFixtureFolder FFiles;
    std::unique_ptr<TZTStandInHost> FHost;
};

// ---------------------------------------------------------------------------
// GoToEditPos

struct TGoToCase {
    int Rows;
    int32_t Line;
    int16_t Col;
    int32_t CaretLine;
    int32_t TopLine;
};

TEST_F(OTAAPITest, GoToEditPosPlacesTheCaretAndCentresTheLine)
{
    const TGoToCase Cases[] = {
        {40, 100, 10, 100, 81},
        {41, 100, 10, 100, 81},
        {40, 10, 10, 10, 1},
        {40, 0, 5, 1, 1},
        {40, -7, 3, 1, 1},
        {3, 100, 2, 100, 100},
        {2, 1, 1, 1, 1},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE("rows " + std::to_string(C.Rows) + " line " + std::to_string(C.Line));
        MakeHost(C.Rows);
        ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"Unit2.pas")));
        TZTOTAAPI::GoToEditPos(TOTAEditPos{C.Col, C.Line}, nullptr, true);
        TZTStandInFront F = Front();
        EXPECT_EQ(F.Line, C.CaretLine);
        EXPECT_EQ(F.Col, C.Col);
        EXPECT_EQ(F.TopLine, C.TopLine);
    }
}

TEST_F(OTAAPITest, GoToEditPosProcessesMessagesBeforePainting)
{
    ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"Unit2.pas")));
    FHost->ClearEvents();
    TZTOTAAPI::GoToEditPos(TOTAEditPos{10, 100}, nullptr, true);
    std::vector<std::string> Expected = {"view cursor line=100 col=10", "view move-view-to-cursor top=61",
        "view top line=81 col=1", "app process-messages", "view paint"};
    EXPECT_EQ(FHost->Events(), Expected);
}

TEST_F(OTAAPITest, GoToEditPosWithoutCentringOnlyScrollsTheCaretIntoView)
{
    ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"Unit2.pas")));
    TZTOTAAPI::GoToEditPos(TOTAEditPos{4, 100}, nullptr, false);
    TZTStandInFront F = Front();
    EXPECT_EQ(F.Line, 100);
    EXPECT_EQ(F.TopLine, 61);
}

TEST_F(OTAAPITest, GoToEditPosUsesTheGivenView)
{
    ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"Unit2.pas")));
    TZTIntf<IOTAModule> Module = TZTOTAAPI::GetFileModule(FFiles.Name(L"Unit2.pas"));
    TZTIntf<IOTASourceEditor> Editor = TZTOTAAPI::GetModuleSourceEditor(Module.Get(), TString());
    ASSERT_TRUE(Editor);
    TZTIntf<IOTAEditView> View;
    ASSERT_EQ(Editor->GetEditView(0, View.Put()), S_OK);
    // Another module in front: the given view still gets the caret.
    ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"Project1.dpr")));
    TZTOTAAPI::GoToEditPos(TOTAEditPos{7, 50}, View.Get(), true);
    TOTAEditPos Pos{0, 0};
    View->GetCursorPos(&Pos);
    EXPECT_EQ(Pos.Line, 50);
    EXPECT_EQ(Pos.Col, 7);
    EXPECT_EQ(Front().Line, 1);
}

TEST_F(OTAAPITest, GoToEditPosWithoutModuleDoesNothing)
{
    FHost->ClearEvents();
    TZTOTAAPI::GoToEditPos(TOTAEditPos{10, 100}, nullptr, true);
    EXPECT_TRUE(FHost->Events().empty());
    EXPECT_EQ(FHost->QueryCount(hiOTAEditorServices), 0);
}

// ---------------------------------------------------------------------------
// Top-most view, buffer, current editor

TEST_F(OTAAPITest, TopMostEditViewWithNoModuleAsksTheEditorServicesNothing)
{
    EXPECT_FALSE(TZTOTAAPI::GetTopMostEditView());
    EXPECT_EQ(FHost->QueryCount(hiOTAEditorServices), 0);
    ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"Unit2.pas")));
    EXPECT_TRUE(TZTOTAAPI::GetTopMostEditView());
    EXPECT_EQ(FHost->QueryCount(hiOTAEditorServices), 1);
}

TEST_F(OTAAPITest, CurrentSourceEditorIsTheFrontBuffersEditor)
{
    EXPECT_FALSE(TZTOTAAPI::GetCurrentSourceEditor());
    ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"Unit1.pas")));
    TZTIntf<IOTASourceEditor> Editor = TZTOTAAPI::GetCurrentSourceEditor();
    ASSERT_TRUE(Editor);
    EXPECT_EQ(ZTTakeBStr(Editor->GetFileName()), FFiles.WName(L"Unit1.pas"));
    TZTIntf<IOTAEditBuffer> Buffer = TZTOTAAPI::GetTopMostEditBuffer();
    ASSERT_TRUE(Buffer);
    EXPECT_TRUE(ZTSameObject(Buffer.Get(), Editor.Get()));
    EXPECT_EQ(TZTOTAAPI::GetOpenModuleCount(), 1);
    EXPECT_TRUE(TZTOTAAPI::GetCurrentModule());
}

TEST_F(OTAAPITest, ModuleEditorsAreFoundByKindAndName)
{
    ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"Unit1.pas")));
    TZTIntf<IOTAModule> Module = TZTOTAAPI::GetFileModule(FFiles.Name(L"Unit1.dfm"));
    ASSERT_TRUE(Module);
    // A name that differs only in letter case finds the editor.
    TString Upper = FFiles.Name(L"UNIT1.PAS");
    TZTIntf<IOTASourceEditor> Source = TZTOTAAPI::GetModuleSourceEditor(Module.Get(), Upper);
    ASSERT_TRUE(Source);
    EXPECT_EQ(ZTTakeBStr(Source->GetFileName()), FFiles.WName(L"Unit1.pas"));
    EXPECT_FALSE(TZTOTAAPI::GetModuleSourceEditor(Module.Get(), FFiles.Name(L"Unit1.dfm")));
    TZTIntf<IOTAFormEditor> Form = TZTOTAAPI::GetModuleFormEditor(Module.Get());
    ASSERT_TRUE(Form);
    EXPECT_EQ(ZTTakeBStr(Form->GetFileName()), FFiles.WName(L"Unit1.dfm"));
    EXPECT_TRUE(TZTOTAAPI::GetModuleEditActions(Module.Get()));
    EXPECT_TRUE(TZTOTAAPI::GetModuleFileEditor(Module.Get(), 1));
    // No module: none of them.
    EXPECT_FALSE(TZTOTAAPI::GetModuleSourceEditor(nullptr, TString()));
    EXPECT_FALSE(TZTOTAAPI::GetModuleFormEditor(nullptr));
    EXPECT_FALSE(TZTOTAAPI::GetModuleEditActions(nullptr));
    EXPECT_FALSE(TZTOTAAPI::GetModuleFileEditor(nullptr, 0));
    // A form-only module has no source editor, hence no edit actions.
    ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"Lonely.dfm")));
    TZTIntf<IOTAModule> Lonely = TZTOTAAPI::GetFileModule(FFiles.Name(L"Lonely.dfm"));
    ASSERT_TRUE(Lonely);
    EXPECT_FALSE(TZTOTAAPI::GetModuleSourceEditor(Lonely.Get(), TString()));
    EXPECT_FALSE(TZTOTAAPI::GetModuleEditActions(Lonely.Get()));
    EXPECT_TRUE(TZTOTAAPI::GetModuleFormEditor(Lonely.Get()));
}

// An editor whose file name has a full-width letter is not the editor of the
// ASCII name it looks like, in either width (the 8-bit builds compare the
// host's names in UTF-16, never a best-fit form).
TEST_F(OTAAPITest, AnEditorOfALookAlikeNameIsNotFoundByTheNameItLooksLike)
{
    FFiles.Write(L"\uFF2Cook.pas");
    ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"\uFF2Cook.pas")));
    TZTIntf<IOTAModule> Module = TZTOTAAPI::GetCurrentModule();
    ASSERT_TRUE(Module);
    EXPECT_FALSE(TZTOTAAPI::GetModuleSourceEditor(Module.Get(), FFiles.Name(L"Look.pas")));
    EXPECT_FALSE(TZTOTAAPI::GetModuleSourceEditor(Module.Get(), FFiles.Name(L"LOOK.PAS")));
    TZTIntf<IOTASourceEditor> Any = TZTOTAAPI::GetModuleSourceEditor(Module.Get(), TString());
    ASSERT_TRUE(Any);
    EXPECT_EQ(ZTTakeBStr(Any->GetFileName()), FFiles.WName(L"\uFF2Cook.pas"));
    // The front buffer's editor is found by the host's own name.
    TZTIntf<IOTASourceEditor> Current = TZTOTAAPI::GetCurrentSourceEditor();
    ASSERT_TRUE(Current);
    EXPECT_EQ(ZTTakeBStr(Current->GetFileName()), FFiles.WName(L"\uFF2Cook.pas"));
}

// ---------------------------------------------------------------------------
// ShowSourceFile

TEST_F(OTAAPITest, ShowSourceFileOfAnOpenUnitShowsItsCode)
{
    ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"Unit1.pas")));
    ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"Unit2.pas")));
    FHost->ClearEvents();
    EXPECT_TRUE(TZTOTAAPI::ShowSourceFile(FFiles.Name(L"Unit1.pas")));
    TZTStandInFront F = Front();
    EXPECT_EQ(F.FileName, FFiles.WName(L"Unit1.pas"));
    EXPECT_FALSE(F.FormShown);
    EXPECT_EQ(EventsMatching({"open"}).size(), 0u);
}

TEST_F(OTAAPITest, ShowSourceFileOfAFormFileShowsSourceThenFormSwapsAndShowsTheFormLast)
{
    ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"Unit1.pas")));
    ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"Unit2.pas")));
    FHost->ClearEvents();
    EXPECT_TRUE(TZTOTAAPI::ShowSourceFile(FFiles.Name(L"Unit1.dfm")));
    std::vector<std::string> Expected = {"editor show " + ZTStandInQuote(FFiles.WName(L"Unit1.pas")),
        "editor show " + ZTStandInQuote(FFiles.WName(L"Unit1.dfm")),
        "editor swap front=" + ZTStandInQuote(FFiles.WName(L"Unit1.pas")),
        "editor show " + ZTStandInQuote(FFiles.WName(L"Unit1.dfm"))};
    EXPECT_EQ(EventsMatching({"editor", "open"}), Expected);
    TZTStandInFront F = Front();
    EXPECT_EQ(F.FileName, FFiles.WName(L"Unit1.dfm"));
    EXPECT_TRUE(F.FormShown);
}

TEST_F(OTAAPITest, ShowSourceFileOfAFormOnlyModuleShowsTheForm)
{
    ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"Lonely.dfm")));
    ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"Unit2.pas")));
    FHost->ClearEvents();
    EXPECT_TRUE(TZTOTAAPI::ShowSourceFile(FFiles.Name(L"Lonely.dfm")));
    std::vector<std::string> Expected = {"editor show " + ZTStandInQuote(FFiles.WName(L"Lonely.dfm"))};
    EXPECT_EQ(EventsMatching({"editor", "open"}), Expected);
    EXPECT_EQ(Front().FileName, FFiles.WName(L"Lonely.dfm"));
}

TEST_F(OTAAPITest, ShowSourceFileOpensAFileThatIsNotOpenWithTheNamePassedIn)
{
    // A unit, and a form file whose unit is not open: OpenFile gets the name
    // passed in, the module of the unit comes up with the requested editor in front.
    struct {
        const wchar_t* Requested;
        bool Form;
    } const Cases[] = {{L"Unit2.pas", false}, {L"Unit1.dfm", true}, {L"Clx1.xfm", true}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(ZTStandInUtf8(C.Requested));
        MakeHost(40);
        EXPECT_TRUE(TZTOTAAPI::ShowSourceFile(FFiles.Name(C.Requested)));
        auto Opens = EventsMatching({"open"});
        ASSERT_EQ(Opens.size(), 1u);
        EXPECT_EQ(Opens[0].rfind("open " + ZTStandInQuote(FFiles.WName(C.Requested)) + " result=ok", 0), 0u)
            << Opens[0];
        TZTStandInFront F = Front();
        EXPECT_EQ(F.FileName, FFiles.WName(C.Requested));
        EXPECT_EQ(F.FormShown, C.Form);
    }
}

TEST_F(OTAAPITest, ShowSourceFileIsFalseWhenTheIDECannotOpenTheFile)
{
    EXPECT_FALSE(TZTOTAAPI::ShowSourceFile(FFiles.Name(L"Missing.pas")));
    auto Opens = EventsMatching({"open"});
    ASSERT_EQ(Opens.size(), 1u);
    EXPECT_EQ(Opens[0], "open " + ZTStandInQuote(FFiles.WName(L"Missing.pas")) + " result=failed");
    EXPECT_TRUE(FHost->ModuleFiles().empty());
}

TEST_F(OTAAPITest, ShowSourceFileFindsANameDifferingOnlyInCase)
{
    ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"Unit1.pas")));
    ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"Unit2.pas")));
    FHost->ClearEvents();
    EXPECT_TRUE(TZTOTAAPI::ShowSourceFile(FFiles.Name(L"uNIT1.PAS")));
    EXPECT_EQ(Front().FileName, FFiles.WName(L"Unit1.pas"));
    EXPECT_EQ(EventsMatching({"open"}).size(), 0u);
}

// ---------------------------------------------------------------------------
// Services present, missing, absent

TEST_F(OTAAPITest, DebuggerIsActiveOnlyWithDebuggerServicesAndAProcess)
{
    EXPECT_FALSE(TZTOTAAPI::IsDebuggerActive());
    FHost->SetDebugging(true);
    EXPECT_TRUE(TZTOTAAPI::IsDebuggerActive());
    FHost->SetServices(ssvAll & ~ssvDebugger);
    EXPECT_FALSE(TZTOTAAPI::IsDebuggerActive());
    FHost->PublishServices(false);
    EXPECT_FALSE(TZTOTAAPI::IsDebuggerActive());
}

TEST_F(OTAAPITest, StrictQueriesRaiseWhenTheHostLacksAService)
{
    FHost->SetServices(ssvAll & ~(ssvModules | ssvEditors | ssvActions | ssvMessages | ssvNTA));
    EXPECT_THROW(TZTOTAAPI::GetModuleServices(), EZTIntfCastError);
    EXPECT_THROW(TZTOTAAPI::GetEditorServices(), EZTIntfCastError);
    EXPECT_THROW(TZTOTAAPI::GetFileModule(FFiles.Name(L"Unit1.pas")), EZTIntfCastError);
    EXPECT_THROW(TZTOTAAPI::OpenSourceFile(FFiles.Name(L"Unit1.pas")), EZTIntfCastError);
    EXPECT_THROW(TZTOTAAPI::GetIDEMainMenu(), EZTIntfCastError);
    EXPECT_THROW(TZTOTAAPI::AddTitleMessage(T("x")), EZTIntfCastError);
    EXPECT_THROW(TZTOTAAPI::AddToolMessage(T("f"), T("x"), T("p"), 1, 1), EZTIntfCastError);
    EXPECT_THROW(TZTOTAAPI::ShowSourceFile(FFiles.Name(L"Unit1.pas")), EZTIntfCastError);
}

TEST_F(OTAAPITest, WithoutServicesTheServiceGettersAssertAndTheRestGiveNothing)
{
    FHost->PublishServices(false);
    struct {
        void (*Call)();
        int Line;
    } const Asserting[] = {
        {[] { TZTOTAAPI::GetModuleServices(); }, 418}, {[] { TZTOTAAPI::GetEditorServices(); }, 261}};
    for (const auto& C : Asserting) {
        try {
            C.Call();
            ADD_FAILURE() << "no assertion failure for line " << C.Line;
        } catch (const EZTAssertionFailure& E) {
            EXPECT_EQ(E.Message(), "Assertion failure");
            EXPECT_EQ(E.SourcePath(), "DelphiIDE\\ZTOTAAPI");
            EXPECT_EQ(E.Line(), C.Line);
        }
    }
    EXPECT_FALSE(TZTOTAAPI::GetFileModule(FFiles.Name(L"Unit1.pas")));
    EXPECT_FALSE(TZTOTAAPI::OpenSourceFile(FFiles.Name(L"Unit1.pas")));
    EXPECT_FALSE(TZTOTAAPI::GetIDEMainMenu());
    EXPECT_FALSE(TZTOTAAPI::ShowSourceFile(FFiles.Name(L"Unit1.pas")));
    TZTOTAAPI::AddTitleMessage(T("x"));
    TZTOTAAPI::AddToolMessage(T("f"), T("x"), T("p"), 1, 1);
    EXPECT_TRUE(FHost->Messages().empty());
    EXPECT_TRUE(FHost->ModuleFiles().empty());
}

TEST_F(OTAAPITest, MainMenuIsTheIDEsMainMenu)
{
    TZTIntf<IZTMainMenu> Menu = TZTOTAAPI::GetIDEMainMenu();
    ASSERT_TRUE(Menu);
    TZTIntf<IZTMenuItem> Items, Window;
    ASSERT_EQ(Menu->GetItems(Items.Put()), S_OK);
    EXPECT_EQ(Items->Find(L"Window", Window.Put()), S_OK);
    EXPECT_EQ(Window->GetMenuIndex(), 8);
}

// ---------------------------------------------------------------------------
// File kinds and the source file name

TEST_F(OTAAPITest, FileKindsAndSourceFileName)
{
    // Ghost.pas is open but gone from the disk: still available.
    ASSERT_TRUE(FHost->OpenFile(FFiles.WName(L"Ghost.pas")));
    ASSERT_TRUE(::DeleteFileW(FFiles.WName(L"Ghost.pas").c_str()));
    struct {
        const wchar_t* Name;
        bool Form, Package, Project;
        const wchar_t* Source; // GetSourceFileName
    } const Cases[] = {
        {L"Unit1.dfm", true, false, false, L"Unit1.pas"}, // the unit exists
        {L"Unit1.DFM", true, false, false, L"Unit1.pas"},
        {L"Clx1.xfm", true, false, false, L"Clx1.pas"},
        {L"Ghost.nfm", true, false, false, L"Ghost.pas"}, // the unit is open
        {L"Lonely.dfm", true, false, false, L"Lonely.dfm"}, // no unit
        {L"Unit1.pas", false, false, false, L"Unit1.pas"},
        {L"Unit1.dfm.bak", false, false, false, L"Unit1.dfm.bak"},
        {L"Project1.DPR", false, false, true, L"Project1.DPR"},
        {L"Pkg.dpk", false, true, false, L"Pkg.dpk"},
        {L"Pkg.DpK", false, true, false, L"Pkg.DpK"},
        {L"dfm", false, false, false, L"dfm"},
        {L"Dir.dfm\\Unit1", false, false, false, L"Dir.dfm\\Unit1"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(ZTStandInUtf8(C.Name));
        TString Name = FFiles.Name(C.Name);
        EXPECT_EQ(IsFormFile(Name), C.Form);
        EXPECT_EQ(IsPackageFile(Name), C.Package);
        EXPECT_EQ(IsProjectFile(Name), C.Project);
        EXPECT_EQ(U(TZTOTAAPIInternals::GetSourceFileName(Name)), U(FFiles.Name(C.Source)));
    }
    EXPECT_TRUE(TZTOTAAPIInternals::IsFileOpen(FFiles.Name(L"GHOST.pas")));
    EXPECT_FALSE(TZTOTAAPIInternals::IsFileOpen(FFiles.Name(L"Unit1.pas")));
    EXPECT_TRUE(TZTOTAAPIInternals::IsFileAvailable(FFiles.Name(L"Unit1.pas")));
    EXPECT_FALSE(TZTOTAAPIInternals::IsFileAvailable(FFiles.Name(L"Nowhere.pas")));
}

// ---------------------------------------------------------------------------
// Message view

TEST_F(OTAAPITest, MessageOperationsPassEveryArgumentUnchanged)
{
    struct {
        const char *File, *Text, *Prefix;
        int32_t Line, Col;
    } const Cases[] = {
        {"C:\\P\\Unit1.pas", "It failed", "TAVOSW IDE", 12, 34},
        {"C:\\P\\Unit1.pas", "at zero", "TAVOSW IDE", 0, 0},
        {"", "no file, no prefix", "", -5, 70000},
        {"C:\\x.pas", "100% \"quoted\" %s", "p", INT32_MAX, INT32_MIN},
    };
    for (const auto& C : Cases) {
        TZTOTAAPI::AddToolMessage(T(C.File), T(C.Text), T(C.Prefix), C.Line, C.Col);
        ASSERT_FALSE(FHost->Messages().empty());
        const TZTStandInMessage& M = FHost->Messages().back();
        EXPECT_TRUE(M.Tool);
        EXPECT_FALSE(M.ZTService);
        EXPECT_EQ(M.FileName, ZTStandInWide(C.File));
        EXPECT_EQ(M.Text, ZTStandInWide(C.Text));
        EXPECT_EQ(M.Prefix, ZTStandInWide(C.Prefix));
        EXPECT_EQ(M.Line, C.Line);
        EXPECT_EQ(M.Column, C.Col);
    }
    TZTOTAAPI::AddTitleMessage(T("** 1 ** TMenuItem"));
    EXPECT_FALSE(FHost->Messages().back().Tool);
    EXPECT_EQ(FHost->Messages().back().Text, L"** 1 ** TMenuItem");
    EXPECT_EQ(FHost->Messages().size(), std::size(Cases) + 1);
}

} // namespace
