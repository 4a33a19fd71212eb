// The plug-in under faults, in idehost.exe: what the user sees, and that
// nothing is lost and the IDE goes on.
#include "ZTChildProcess.h"
#include "ZTConfig.h"
#include "ZTIDEConfig.h"
#include "ZTLoadLines.h"
#include "ZTStrings.h"
#include "ZTSysCalls.h"
#include "ZTTempFolder.h"
#include "ZTTestDesktop.h"
#include "ZTTestFiles.h"
#include "ZTTestPaths.h"
#include "ZTTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

struct TSenderRun {
    int Index = 0;
    int Count = 0;
    std::wstring File;
};

struct TIDERun {
    DWORD ExitCode = ~0u;
    std::vector<std::string> Lines;
    std::string SenderResult; // the sender's summary line, if one ran
};

std::string ReadAll(const std::wstring& Name)
{
    std::string Content;
    return ZTReadFileBytes(Name, Content) ? Content : "<missing>";
}

// One run of idehost.exe with a private copy of Dll (XRLIDEX3 unless given)
// and Files beside it; Prepare runs once the folder is ready. With a sender,
// the script's first line must be "echo ready": the sender starts then.
class TIDESession {
public:
    TZTTempFolder Folder{"fault"};
    std::wstring Dll() const { return Folder.File(L"XRLIDEX3.dll"); }

    explicit TIDESession(const std::wstring& Source = ZTPluginFile(L"XRLIDEX3.dll"))
    {
        EXPECT_TRUE(::CopyFileW(Source.c_str(), Dll().c_str(), FALSE));
    }

    TIDERun Run(const std::wstring& Args, const std::string& Script, const TSenderRun* Sender = nullptr)
    {
        TIDERun R;
        TZTChildProcess Host;
        EXPECT_TRUE(Host.StartCommand(
            ZT_IDEHOST, L"--ide 16 " + Args + L" \"" + Dll() + L"\"", TZTChildOptions().WithInput().MergingErrors()));
        Host.Write(Script);
        Host.CloseInput();
        if (Sender) {
            EXPECT_TRUE(Host.WaitForLine("echo \"ready\""));
            TZTChildProcess Child;
            EXPECT_TRUE(Child.StartCommand(ZT_LOAD_SENDER,
                std::to_wstring(Sender->Index) + L" " + std::to_wstring(Sender->Count) + L" \"" + Sender->File +
                    L"\" -",
                TZTChildOptions().MergingErrors()));
            EXPECT_EQ(Child.Wait(false, 60000), 0u);
            EXPECT_TRUE(Child.WaitForLine([](const std::string& L) { return L.compare(0, 5, "sent=") == 0; }, 10000));
            const auto Lines = Child.Lines();
            if (!Lines.empty())
                R.SenderResult = Lines.back();
        }
        R.ExitCode = Host.Wait(false, 60000);
        EXPECT_TRUE(Host.WaitForLine([](const std::string& L) { return L.compare(0, 10, "host exit ") == 0; }, 10000));
        R.Lines = Host.Lines();
        return R;
    }
};

bool Has(const std::vector<std::string>& Lines, const std::string& Line) { return ZTCountLines(Lines, Line) > 0; }

bool StartsWith(const std::string& Text, const std::string& Prefix)
{
    return Text.compare(0, Prefix.size(), Prefix) == 0;
}

const std::string MenuLine =
    "dump submenu \"TAV&O Software\" index=8 \"Pelkin's 1st thing\" \"Pelkin's 2nd thing\" "
    "\"Go to line 100 column 10\"";

class Faults : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ZTUseOwnTestDesktop(); }
};

} // namespace

TEST_F(Faults, AReadOnlySettingsFileIsAppliedAndLeftAsItWas)
{
    TIDESession S;
    const std::wstring Ini = S.Folder.File(L"XRLIDEX3.ini");
    const std::string Settings = "[Main]\r\nShowMenu=1\r\n[IDE Menu]\r\nMenuCaption=&Analysis\r\n";
    ZTWriteFileBytes(Ini, Settings);
    ASSERT_TRUE(::SetFileAttributesW(Ini.c_str(), FILE_ATTRIBUTE_READONLY));
    const TIDERun R = S.Run(L"", "dump\nquit\n");
    EXPECT_EQ(R.ExitCode, 0u);
    EXPECT_TRUE(Has(R.Lines, "plugin init result=1 terminate=set"));
    EXPECT_EQ(ZTCountPrefix(R.Lines, "dump submenu \"&Analysis\" index=8 "), 1u);
    // Nothing changed, so nothing is written and no box appears.
    EXPECT_EQ(ZTCountPrefix(R.Lines, "messagebox"), 0u);
    EXPECT_EQ(ZTCountPrefix(R.Lines, "error"), 0u);
    EXPECT_EQ(ReadAll(Ini), Settings);
    EXPECT_NE(::GetFileAttributesW(Ini.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
}

namespace {

struct TBox {
    std::string Caption, Text;
};
std::vector<TBox> Boxes;

int WINAPI RecordBox(HWND, const TChar* Text, const TChar* Caption, UINT)
{
    Boxes.push_back({U(Caption), U(Text)});
    return IDOK;
}

// The plug-in's settings store on a file of the test's choosing.
class TSettings : public TConfig {
public:
    explicit TSettings(const std::wstring& FileName)
    {
        SetFileName(FileName);
        Reload();
    }
    void Reload() override
    {
        Init(ZTIDEConfigKeys, 3);
        TConfig::Reload();
    }
};

} // namespace

// The settings file's folder, or the file itself, refuses the update: one box
// with the system's reason, the old file as it was, the values kept in
// memory, and the next write tries again.
TEST_F(Faults, ASettingsUpdateThatCannotBeWrittenShowsTheBoxKeepsTheOldFileAndRetries)
{
    AppName() = T("TAVOSW IDE");
    ZTScopedSysCall<decltype(ZTSys.MessageBox)> NoBoxes{ZTSys.MessageBox, &RecordBox};
    TZTTempFolder Folder("settings");
    const std::string Old = "[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n[Main]\r\nShowMenu=1\r\n\r\n";
    struct TCase {
        const char* What;
        std::wstring File;
        bool ReadOnly;
    };
    // sysfs takes no new file from anyone, so this folder cannot be written
    // even by an administrator.
    const TCase Cases[] = {
        {"read-only file", Folder.File(L"XRLIDEX3.ini"), true},
        {"folder that cannot be written", L"Z:\\sys\\kernel\\XRLIDEX3.ini", false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.What);
        Boxes.clear();
        if (Case.ReadOnly) {
            ZTWriteFileBytes(Case.File, Old);
            ASSERT_TRUE(::SetFileAttributesW(Case.File.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        const std::string Before = ReadAll(Case.File);
        {
            TSettings Store(Case.File);
            Store.SetValue(ickAutoHide, true);
            EXPECT_FALSE(Store.Write(false));
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(Boxes[0].Caption, "TAVOSW IDE");
            EXPECT_NE(Boxes[0].Text.find("XRLIDEX3.ini"), std::string::npos) << Boxes[0].Text;
            EXPECT_EQ(ReadAll(Case.File), Before);
            EXPECT_TRUE(Store.GetBoolean(ickAutoHide)) << "the value stays in memory";
            EXPECT_TRUE(Store.Modified());
            // Nothing new, yet the next write tries the update again.
            EXPECT_FALSE(Store.Write(false));
            EXPECT_EQ(Boxes.size(), 2u);
            if (Case.ReadOnly) {
                ASSERT_TRUE(::SetFileAttributesW(Case.File.c_str(), FILE_ATTRIBUTE_NORMAL));
                EXPECT_TRUE(Store.Write(false));
                EXPECT_EQ(Boxes.size(), 2u);
                EXPECT_EQ(ReadAll(Case.File),
                    "[TAVOSW IDE]\r\nVersion=1.0\r\n\r\n[Main]\r\nShowMenu=1\r\nAutoHide=1\r\n\r\n");
            }
        }
        if (!Case.ReadOnly) {
            EXPECT_EQ(ReadAll(Case.File), "<missing>");
        }
    }
    ZTStringsShutdown();
}

TEST_F(Faults, ATranslationFileThatCannotBeReadFailsTheInstallationAndTheIDEGoesOn)
{
    TIDESession S;
    const std::wstring Lng = S.Folder.File(L"English.lng");
    ZTWriteFileBytes(Lng,
        "[TAVOSW IDE Translation File]\r\nVersion=1\r\n[English]\r\n10001=Version\r\n"
        "20002=Not opened: %s\r\n");
    // Held open by another program that shares it with nobody, for one run.
    auto Lock = std::make_unique<TZTLockedFile>(Lng);
    ASSERT_TRUE(Lock->Locked());
    const TIDERun R = S.Run(L"", "echo after\ndump\nquit\n");
    Lock.reset();
    EXPECT_EQ(R.ExitCode, 0u);
    EXPECT_TRUE(Has(R.Lines, "plugin init result=0 terminate=none"));
    // The installation's error reaches the IDE's report, naming the file.
    ASSERT_EQ(ZTCountPrefix(R.Lines, "error class="), 1u);
    for (const std::string& L : R.Lines) {
        if (L.compare(0, 12, "error class=") == 0) {
            EXPECT_NE(L.find("English.lng"), std::string::npos) << L;
        }
    }
    // Nothing of the plug-in stays; the IDE goes on.
    EXPECT_TRUE(Has(R.Lines, "echo \"after\""));
    EXPECT_EQ(ZTCountPrefix(R.Lines, "dump submenu"), 0u);
    EXPECT_TRUE(Has(R.Lines, "host exit status=0"));

    // Readable again, the next start installs and uses it.
    const TSenderRun Edit{0, 1, L"Z:\\no\\such\\Unit.pas"};
    const TIDERun Again = S.Run(L"", "echo ready\npump-requests 1\nquit\n", &Edit);
    EXPECT_TRUE(Has(Again.Lines, "plugin init result=1 terminate=set"));
    EXPECT_EQ(ZTCountPrefix(Again.Lines,
                  "message tool file=\"Z:\\\\no\\\\such\\\\Unit.pas\" text=\"Not opened: "
                  "Z:\\\\no\\\\such\\\\Unit.pas\""),
        1u);
}

TEST_F(Faults, ALibraryWithoutItsBitmapsBuildsItsMenuWithoutImages)
{
    TIDESession S(ZT_NOBITMAPS_DLL);
    ZTWriteFileBytes(S.Folder.File(L"XRLIDEX3.ini"), "[Main]\r\nShowMenu=1\r\n");
    const TIDERun R = S.Run(L"", "click \"TAV&O Software|Pelkin's 1st thing\"\ndump\nquit\n");
    EXPECT_EQ(R.ExitCode, 0u);
    EXPECT_TRUE(Has(R.Lines, "plugin init result=1 terminate=set"));
    EXPECT_EQ(ZTCountPrefix(R.Lines, "imagelist add"), 0u);
    EXPECT_EQ(ZTCountPrefix(R.Lines, "error"), 0u);
    EXPECT_TRUE(Has(R.Lines, MenuLine));
    EXPECT_TRUE(Has(R.Lines, "message title \"** 1 ** TMenuItem\""));
    // The deliverable itself carries them.
    TIDESession Normal;
    ZTWriteFileBytes(Normal.Folder.File(L"XRLIDEX3.ini"), "[Main]\r\nShowMenu=1\r\n");
    EXPECT_EQ(ZTCountPrefix(Normal.Run(L"", "quit\n").Lines, "imagelist add"), 2u);
}

TEST_F(Faults, WithoutAppBuilderTheInstallationFailsCleanlyAndTheIDEGoesOn)
{
    TIDESession S;
    ZTWriteFileBytes(S.Folder.File(L"XRLIDEX3.ini"), "[Main]\r\nAutoHide=1\r\nShowMenu=1\r\n");
    const TIDERun R = S.Run(L"--unlisted AppBuilder", "show main\necho after\ndump\nquit\n");
    EXPECT_EQ(R.ExitCode, 0u);
    EXPECT_TRUE(Has(R.Lines,
        "error class=\"EAssertionFailed\" message=\"Unable to locate the AppBuilder toolbar\" "
        "source=\"DelphiIDE\\\\ZTAutoHider\" line=656"));
    EXPECT_TRUE(Has(R.Lines, "plugin init result=0 terminate=none"));
    EXPECT_TRUE(Has(R.Lines, "echo \"after\""));
    // No menu, no listener, no window moved.
    EXPECT_EQ(ZTCountPrefix(R.Lines, "dump submenu"), 0u);
    EXPECT_EQ(ZTCountPrefix(R.Lines, "form state"), 0u);
    EXPECT_TRUE(Has(R.Lines, "dump form AppBuilder left=0 top=0 right=1024 bottom=200 state=normal visible=1"));
}

TEST_F(Faults, WithoutPropertyInspectorTheFirstShowingReportsItAndThePluginGoesOn)
{
    TIDESession S;
    ZTWriteFileBytes(S.Folder.File(L"XRLIDEX3.ini"), "[Main]\r\nAutoHide=1\r\nShowMenu=1\r\n");
    const TSenderRun Status{0, 2, L"Z:\\no\\such\\Unit.pas"};
    const TIDERun R =
        S.Run(L"--unlisted PropertyInspector", "echo ready\nshow main\npump-requests 2\ndump\nquit\n", &Status);
    EXPECT_EQ(R.ExitCode, 0u);
    EXPECT_TRUE(Has(R.Lines, "plugin init result=1 terminate=set"));
    EXPECT_EQ(ZTCountLines(R.Lines,
                  "error class=\"EAssertionFailed\" message=\"Unable to locate the "
                  "PropertyInspector window\" source=\"DelphiIDE\\\\ZTAutoHider\" line=812"),
        1u);
    EXPECT_EQ(ZTCountPrefix(R.Lines, "error"), 1u);
    // Requests are still served (the edit of a missing file is reported as usual).
    EXPECT_TRUE(StartsWith(R.SenderResult, "sent=2 edit=1 status=1 accepted=2 not-one=0 max")) << R.SenderResult;
    EXPECT_EQ(ZTCountPrefix(R.Lines, "messagebox caption=\"TAVO Software IDE Wizard\""), 1u);
    EXPECT_TRUE(Has(R.Lines, MenuLine));
    EXPECT_TRUE(Has(R.Lines, "plugin terminate"));
    EXPECT_TRUE(Has(R.Lines, "plugin unload"));
}

// Each service that an edit-module request needs, withdrawn: the user sees
// the failure, the request is answered, and the next one is served.
TEST_F(Faults, WithoutAStrictServiceAnEditModuleRequestIsReportedAndTheNextIsServed)
{
    struct TCase {
        const wchar_t* Service;
        const wchar_t* File;
        bool Shown; // a message-view line and a box
    };
    const std::wstring Unit = ZTSampleFile(L"MainUnit.pas");
    const TCase Cases[] = {
        {L"modules", Unit.c_str(), true},
        {L"editors", Unit.c_str(), true},
        {L"actions", Unit.c_str(), true},
        // Without the message view the failure itself cannot be shown: it
        // goes to the IDE's error report (the sender had its answer before).
        {L"messages", L"Z:\\no\\such\\Unit.pas", false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(U(Case.Service));
        TIDESession S;
        const TSenderRun Sender{0, 2, Case.File};
        const TIDERun R =
            S.Run(L"--without " + std::wstring(Case.Service), "echo ready\npump-requests 2\nquit\n", &Sender);
        EXPECT_EQ(R.ExitCode, 0u);
        EXPECT_TRUE(Has(R.Lines, "plugin init result=1 terminate=set"));
        EXPECT_TRUE(StartsWith(R.SenderResult, "sent=2 edit=1 status=1 accepted=2 not-one=0 ")) << R.SenderResult;
        if (Case.Shown) {
            EXPECT_EQ(ZTCountPrefix(R.Lines, "message tool "), 1u);
            EXPECT_EQ(ZTCountPrefix(R.Lines,
                          "messagebox caption=\"TAVO Software IDE Wizard\" "
                          "text=\"Interface not supported ("),
                1u);
            EXPECT_EQ(ZTCountPrefix(R.Lines, "error"), 0u);
        } else {
            EXPECT_TRUE(Has(R.Lines, "error class=\"EIntfCastError\" message=\"Interface not supported\""));
            EXPECT_EQ(ZTCountPrefix(R.Lines, "messagebox"), 0u);
        }
        EXPECT_TRUE(Has(R.Lines, "pump requests=2 served=2"));
        EXPECT_TRUE(Has(R.Lines, "plugin unload"));
    }
}

// The IDE takes the plug-in down while a sender is in the middle of its
// requests: every request the plug-in acknowledged was carried out exactly
// once, every later one is refused to the sender (none acknowledged and
// dropped), and nothing fails.
TEST_F(Faults, RequestsArrivingWhileThePluginIsTerminatedAreEitherServedOrRefused)
{
    TIDESession S;
    const std::wstring Unit = ZTSampleFile(L"MainUnit.pas");
    constexpr int Count = 3000;
    const TSenderRun Sender{3, Count, Unit};
    const TIDERun R = S.Run(L"", "echo ready\npump-requests 100\nquit\n", &Sender);
    EXPECT_EQ(R.ExitCode, 0u);
    int Sent = 0, Edit = 0, Status = 0, Accepted = 0, NotOne = 0;
    ASSERT_EQ(std::sscanf(R.SenderResult.c_str(), "sent=%d edit=%d status=%d accepted=%d not-one=%d", &Sent, &Edit,
                  &Status, &Accepted, &NotOne),
        5)
        << R.SenderResult;
    EXPECT_EQ(Sent, Count);
    EXPECT_GE(Accepted, 100);
    EXPECT_LT(Accepted, Count) << "the plug-in went before the sender was done";
    EXPECT_EQ(Accepted + NotOne, Count);
    // The acknowledged ones are a prefix of the sender's requests (edit-module
    // and status in turn, edit first); each edit-module among them was done once.
    const int EditsDone = (Accepted + 1) / 2;
    EXPECT_EQ(ZTCountPrefix(R.Lines, "view cursor "), static_cast<size_t>(EditsDone));
    for (int I = 0; I < EditsDone; ++I)
        EXPECT_EQ(ZTCountLines(R.Lines, "view cursor line=" + std::to_string(30000 + 2 * I + 1) + " col=4"), 1u);
    EXPECT_EQ(ZTCountPrefix(R.Lines, "error"), 0u);
    EXPECT_TRUE(Has(R.Lines, "plugin terminate"));
    EXPECT_TRUE(Has(R.Lines, "plugin unload"));
    std::printf(
        "[ figures  ] terminate under load: %d of %d requests acknowledged before the plug-in went\n", Accepted, Count);
}
