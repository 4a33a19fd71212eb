// The request end point against a real second process under Wine: the peer
// program addresses the end point by class name and tag, as the companion
// application does, and prints what it was answered.
#include "ZTIDENotifier.h"
#include "ZTSysCalls.h"
#include "ZTTestSupport.h"
#include "ZTTextConv.h"
#include "ZTWinChildProcess.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const std::wstring PeerExe = ZTWinePath(ZT_PEER_EXE);

// Foreground switches are counted, not made: the foreground window reported
// is another window of this thread, so each ForceForegroundWindow of the
// end point's application window comes down to one SetForegroundWindow.
HWND GAppWindow = nullptr;
HWND GOtherWindow = nullptr;
int GForegroundSwitches = 0;

HWND WINAPI FakeGetForegroundWindow() { return GOtherWindow; }
BOOL WINAPI CountingSetForegroundWindow(HWND Window)
{
    if (Window == GAppWindow)
        ++GForegroundSwitches;
    return TRUE;
}

HWND PlainWindow()
{
    return ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

struct TEditCall {
    std::wstring ModuleName; // as received, in both widths
    std::int32_t LineNo;
    std::int32_t ColNo;
    bool InsideSend;
    int ForegroundBefore;
};

class IDENotifierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GAppWindow = PlainWindow();
        GOtherWindow = PlainWindow();
        GForegroundSwitches = 0;
        FName = ZTUniqueName(L"TAVOSW IDE test");
        FNotifier.reset(CreateIDENotifier(ZTFromWide(FName), GAppWindow));
        FNotifier->SetIDEVersion(14);
        TIDENotiferEditModuleHandler Handler;
        Handler.Code = [](void* Context, const std::wstring& ModuleName, std::int32_t LineNo, std::int32_t ColNo) {
            static_cast<IDENotifierTest*>(Context)->FCalls.push_back(
                {ModuleName, LineNo, ColNo, ::InSendMessage() != FALSE, GForegroundSwitches});
        };
        Handler.Context = this;
        FNotifier->SetOnEditModule(Handler);
    }

    void TearDown() override
    {
        FNotifier.reset();
        ::DestroyWindow(GAppWindow);
        ::DestroyWindow(GOtherWindow);
    }

    // Runs the peer with Args against this end point, handling the messages
    // it sends meanwhile; returns its first output line.
    std::string RunPeer(std::vector<std::wstring> Args)
    {
        Args.insert(Args.begin() + 1, {L"--name", FName});
        TZTChildProcess Peer;
        EXPECT_TRUE(Peer.Start(PeerExe, Args));
        EXPECT_EQ(Peer.Wait(true), 0u) << Peer.ErrorOutput();
        std::string Out = Peer.RestOfOutput();
        return Out.substr(0, Out.find('\n'));
    }

    std::wstring FName;
    std::unique_ptr<TIDENotifier> FNotifier;
    std::vector<TEditCall> FCalls;
    ZTScopedSysCall<decltype(ZTSys.GetForegroundWindow)> FFakeForeground{ZTSys.GetForegroundWindow,
        &FakeGetForegroundWindow};
    ZTScopedSysCall<decltype(ZTSys.SetForegroundWindow)> FCountForeground{ZTSys.SetForegroundWindow,
        &CountingSetForegroundWindow};
};

} // namespace

TEST_F(IDENotifierTest, AnswersEachKindOfRequestFromAnotherProcess)
{
    struct Case {
        const char* What;
        std::vector<std::wstring> Args;
        const char* Answer;
        size_t EditCalls;
        int Foreground;
    };
    const Case Cases[] = {
        {"edit, any version", {L"--cmd", L"0", L"--ide", L"0"}, "results 1", 1, 0},
        {"edit, own version, to the front", {L"--cmd", L"0", L"--ide", L"14", L"--flags", L"1"}, "results 1", 1, 2},
        {"edit, other version", {L"--cmd", L"0", L"--ide", L"16", L"--flags", L"1"}, "results 0", 0, 0},
        {"8211 bytes", {L"--size", L"8211", L"--flags", L"1"}, "results 0", 0, 0},
        {"8213 bytes", {L"--size", L"8213", L"--flags", L"1"}, "results 0", 0, 0},
        {"no block", {L"--null", L"--flags", L"1"}, "results 0", 0, 0},
        {"status, to the front", {L"--cmd", L"1", L"--ide", L"14", L"--flags", L"1"}, "results 1", 0, 1},
        {"status, other version", {L"--cmd", L"1", L"--ide", L"6"}, "results 0", 0, 0},
        {"reload config", {L"--cmd", L"2", L"--flags", L"1"}, "results 1", 0, 1},
        {"reload translation", {L"--cmd", L"3"}, "results 1", 0, 0},
        {"command 7", {L"--cmd", L"7"}, "results 1", 0, 0},
        {"flags 0xFE", {L"--cmd", L"0", L"--flags", L"254"}, "results 1", 1, 0},
    };
    for (const Case& C : Cases) {
        FCalls.clear();
        GForegroundSwitches = 0;
        std::vector<std::wstring> Args{L"send", L"--file", L"C:\\Src\\Unit1.pas"};
        Args.insert(Args.end(), C.Args.begin(), C.Args.end());
        EXPECT_EQ(RunPeer(Args), C.Answer) << C.What;
        EXPECT_EQ(FCalls.size(), C.EditCalls) << C.What;
        EXPECT_EQ(GForegroundSwitches, C.Foreground) << C.What;
    }
}

TEST_F(IDENotifierTest, EditModuleGetsNameLineAndColumnInsideTheSendersSend)
{
    const std::wstring Name = L"C:\\Src\\\u00DCnit1.pas";
    EXPECT_EQ(RunPeer({L"send", L"--file", Name, L"--line", L"100", L"--col", L"10", L"--flags", L"1"}),
        "results 1");
    ASSERT_EQ(FCalls.size(), 1u);
    EXPECT_EQ(FCalls[0].ModuleName, Name);
    EXPECT_EQ(FCalls[0].LineNo, 100);
    EXPECT_EQ(FCalls[0].ColNo, 10);
    EXPECT_TRUE(FCalls[0].InsideSend);
    // Brought forward before the callback and again after it.
    EXPECT_EQ(FCalls[0].ForegroundBefore, 1);
    EXPECT_EQ(GForegroundSwitches, 2);
}

TEST_F(IDENotifierTest, NameFillingTheWholeFieldIsTakenWhole)
{
    EXPECT_EQ(RunPeer({L"send", L"--fill", L"4097"}), "results 1");
    ASSERT_EQ(FCalls.size(), 1u);
    ASSERT_EQ(FCalls[0].ModuleName.size(), 4097u);
    EXPECT_EQ(FCalls[0].ModuleName.substr(0, 3), L"ABC");
    EXPECT_EQ(FCalls[0].ModuleName.back(), static_cast<wchar_t>('A' + 4096 % 26));
}

TEST_F(IDENotifierTest, WithoutHandlerOrAppWindowAnEditRequestIsStillAccepted)
{
    std::unique_ptr<TIDENotifier> Bare(CreateIDENotifier(ZTFromWide(FName), nullptr));
    FNotifier.reset();
    EXPECT_EQ(RunPeer({L"send", L"--file", L"a.pas", L"--flags", L"1"}), "results 1");
    EXPECT_EQ(GForegroundSwitches, 0);
}

TEST_F(IDENotifierTest, IdentityQueryAnswersWithTheProcessId)
{
    EXPECT_EQ(RunPeer({L"whois"}),
        "pid=" + std::to_string(::GetCurrentProcessId()) + " bytes=0 result=1");
}

#if defined(ZT_UNICODE)

namespace {

// Another end point of the same name in this process that keeps every block.
struct TBlockRecorder {
    std::unique_ptr<TWinNotifier> Notifier;
    std::vector<TIDENotifierData> Blocks;
    explicit TBlockRecorder(const std::wstring& Name) : Notifier(new TWinNotifier(Name))
    {
        Notifier->SetOnCopyData({[](void* Context, const COPYDATASTRUCT& Data) {
            auto* R = static_cast<TBlockRecorder*>(Context);
            TIDENotifierData Record{};
            if (DecodeIDENotifierData(Data.lpData, Data.cbData, Record)) {
                R->Blocks.push_back(Record);
                R->Notifier->SetNotifiedResult(wnrOk);
            }
        }, this});
    }
};

} // namespace

TEST(IDENotifierSend, EditModuleRecordCarriesTheRequest)
{
    const std::wstring Name = ZTUniqueName(L"TAVOSW IDE test");
    std::unique_ptr<TIDENotifier> Sender(CreateIDENotifier(Name, nullptr));
    TBlockRecorder Peer(Name);
    EXPECT_TRUE(Sender->NotifyEditModule(16, L"C:\\Src\\Unit1.pas", 100, 10, 1));
    EXPECT_EQ(Sender->NotifiedCount(), 1);
    ASSERT_EQ(Peer.Blocks.size(), 1u);
    const TIDENotifierData& R = Peer.Blocks[0];
    EXPECT_EQ(IDENotifierFileName(R), u"C:\\Src\\Unit1.pas");
    EXPECT_EQ(R.Cmd, incEditModule);
    EXPECT_EQ(R.IDEVersion, 16);
    EXPECT_EQ(R.LineNo, 100);
    EXPECT_EQ(R.ColNo, 10);
    EXPECT_EQ(R.Flags, 1);
}

TEST(IDENotifierSend, StatusRequestAfterAnEditRequestSendsItsFlagAgain)
{
    const std::wstring Name = ZTUniqueName(L"TAVOSW IDE test");
    std::unique_ptr<TIDENotifier> Sender(CreateIDENotifier(Name, nullptr));
    TBlockRecorder Peer(Name);
    ASSERT_TRUE(Sender->NotifyEditModule(0, L"a.pas", 3, 4, IDENotifierFlagBit(infBringToForeground)));
    EXPECT_TRUE(Sender->CheckForIDEVersion(14));
    ASSERT_EQ(Peer.Blocks.size(), 2u);
    EXPECT_EQ(Peer.Blocks[1].Cmd, incGetStatus);
    EXPECT_EQ(Peer.Blocks[1].IDEVersion, 14);
    EXPECT_EQ(Peer.Blocks[1].Flags, 1);
    EXPECT_EQ(IDENotifierFileName(Peer.Blocks[1]), u"a.pas");
}

TEST(IDENotifierSend, NameLongerThan4096UnitsIsRefusedAndNothingIsSent)
{
    const std::wstring Name = ZTUniqueName(L"TAVOSW IDE test");
    std::unique_ptr<TIDENotifier> Sender(CreateIDENotifier(Name, nullptr));
    TBlockRecorder Peer(Name);
    ASSERT_TRUE(Sender->NotifyEditModule(0, L"first.pas", 1, 1, 0));
    EXPECT_TRUE(Sender->NotifyEditModule(0, std::wstring(4096, L'n'), 1, 1, 0));
    EXPECT_FALSE(Sender->NotifyEditModule(0, std::wstring(4097, L'x'), 2, 2, 0));
    EXPECT_EQ(Sender->NotifiedCount(), 0);
    EXPECT_EQ(Sender->NotifiedResult(), wnrNotReceived);
    ASSERT_EQ(Peer.Blocks.size(), 2u);
    EXPECT_EQ(IDENotifierFileName(Peer.Blocks[1]).size(), 4096u);
    EXPECT_EQ(IDENotifierFileName(Sender->OutgoingData()), std::u16string(4096, u'n'));
    EXPECT_EQ(Sender->OutgoingData().LineNo, 1);
}

#endif
