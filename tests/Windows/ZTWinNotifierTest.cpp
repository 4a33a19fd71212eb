// The window notifier transport under Wine, with the peer program as the
// other process.
#include "ZTChildProcess.h"
#include "ZTErrors.h"
#include "ZTIDENotifier.h"
#include "ZTSysCalls.h"
#include "ZTTestDesktop.h"
#include "ZTTestSupport.h"
#include "ZTTextConv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::wstring PeerExe = ZTWinePath(ZT_PEER_EXE);

int GMessageBoxes = 0;
TString GBoxText;
TString GBoxCaption;
UINT GBoxType = ~0u;
int WINAPI CountingMessageBox(HWND Owner, const TChar* Text, const TChar* Caption, UINT Type)
{
    ++GMessageBoxes;
    GBoxText = Text;
    GBoxCaption = Caption;
    GBoxType = Owner ? ~0u : Type;
    return IDOK;
}

std::string RunSendingPeer(const std::wstring& Name, std::vector<std::wstring> Args = {})
{
    Args.insert(Args.begin(), {L"send", L"--name", Name});
    TZTChildProcess Peer;
    EXPECT_TRUE(Peer.Start(PeerExe, Args));
    EXPECT_EQ(Peer.Wait(true), 0u) << Peer.ErrorOutput();
    std::string Out = Peer.RestOfOutput();
    return Out.substr(0, Out.find('\n'));
}

struct TRecorder {
    TWinNotifier* Notifier = nullptr;
    int Calls = 0;
    bool Acknowledge = false;
    std::vector<unsigned char> LastBlock;
    static void OnCopyData(void* Context, const COPYDATASTRUCT& Data)
    {
        auto* R = static_cast<TRecorder*>(Context);
        ++R->Calls;
        const auto* Bytes = static_cast<const unsigned char*>(Data.lpData);
        R->LastBlock.assign(Bytes, Bytes + (Bytes ? Data.cbData : 0));
        if (R->Acknowledge)
            R->Notifier->SetNotifiedResult(wnrOk);
    }
    void Attach(TWinNotifier& N)
    {
        Notifier = &N;
        N.SetOnCopyData({&TRecorder::OnCopyData, this});
    }
};

} // namespace

TEST(WinNotifier, NameNeedsFourCharacters)
{
    try {
        TWinNotifier Short(T("abc"));
        FAIL() << "a 3-character name was accepted";
    } catch (const EZTAssertionFailure& E) {
        EXPECT_EQ(E.Message(), "Assertion failure");
        EXPECT_EQ(E.SourcePath(), "Windows\\ZTWinNotifier");
        EXPECT_EQ(E.Line(), 225);
    }
    TWinNotifier Four(T("abcd"));
    EXPECT_NE(Four.WindowHandle(), nullptr);
}

TEST(WinNotifier, WindowIsHiddenTaggedAndNamedAfterTheEndPoint)
{
    TIDENotifier N(T("TAVOSW IDE"));
    const HWND W = N.WindowHandle();
    ASSERT_NE(W, nullptr);
    TChar Class[257];
    ASSERT_GT(::GetClassName(W, Class, 257), 0);
    EXPECT_EQ(U(Class), "TAVOSW.WinNotifier.TAVOSW IDE");
    EXPECT_EQ(::GetWindowLong(W, GWL_USERDATA), 0x1912F837);
    EXPECT_FALSE(::IsWindowVisible(W));
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLong(W, GWL_STYLE)) & WS_POPUP, static_cast<DWORD>(WS_POPUP));
    EXPECT_EQ(::GetParent(W), nullptr);
    EXPECT_EQ(N.ProcessId(), ::GetCurrentProcessId());
}

TEST(WinNotifier, AnswersFromTheHandlerOrAcknowledgesWithoutOne)
{
    const std::wstring Name = ZTUniqueName(L"notifier test");
    struct Case {
        const char* What;
        bool Handler;
        bool Acknowledge;
        const char* Answer;
    };
    for (const Case& C :
        {Case{"no handler", false, false, "results 1"}, Case{"handler that acknowledges", true, true, "results 1"},
            Case{"handler that does not", true, false, "results 0"}}) {
        TWinNotifier N(ZTFromWide(Name));
        TRecorder R;
        R.Acknowledge = C.Acknowledge;
        if (C.Handler)
            R.Attach(N);
        EXPECT_EQ(RunSendingPeer(Name, {L"--size", L"5"}), C.Answer) << C.What;
        EXPECT_EQ(R.Calls, C.Handler ? 1 : 0) << C.What;
        if (C.Handler) {
            EXPECT_EQ(R.LastBlock.size(), 5u) << C.What;
        }
    }
}

namespace {
class TReportingNotifier : public TIDENotifier {
public:
    using TIDENotifier::TIDENotifier;
    void Report() { ShowLastError(); }
};
} // namespace

TEST(WinNotifier, ErrorReportShowsTheSystemTextCaptionedWithTheClassName)
{
    GMessageBoxes = 0;
    GBoxText.clear();
    GBoxCaption.clear();
    ZTScopedSysCall<decltype(ZTSys.MessageBox)> Box(ZTSys.MessageBox, &CountingMessageBox);
    TReportingNotifier N(ZTFromWide(ZTUniqueName(L"notifier test")));
    ::SetLastError(ERROR_FILE_NOT_FOUND);
    N.Report();
    EXPECT_EQ(GMessageBoxes, 1);
    EXPECT_EQ(GBoxCaption, T("TIDENotifier"));
    TChar Expected[512] = {};
    ::FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, ERROR_FILE_NOT_FOUND, 0,
        Expected, 512, nullptr);
    EXPECT_FALSE(GBoxText.empty());
    EXPECT_EQ(GBoxText, TString(Expected));
    EXPECT_EQ(GBoxType, static_cast<UINT>(MB_OK));
}

TEST(WinNotifier, DestroyingOneOfTwoEndPointsKeepsTheClassForTheOther)
{
    const std::wstring Name = ZTUniqueName(L"notifier test");
    auto First = std::make_unique<TWinNotifier>(ZTFromWide(Name));
    TWinNotifier Second(ZTFromWide(Name));
    const TString Class = Second.WindowClassName();
    First.reset();
    WNDCLASS Info{};
    EXPECT_TRUE(::GetClassInfo(reinterpret_cast<HINSTANCE>(::GetModuleHandle(nullptr)), Class.c_str(), &Info));
    EXPECT_EQ(RunSendingPeer(Name, {L"--size", L"1"}), "results 1");
}

#if defined(ZT_UNICODE)

namespace {

std::vector<std::string> Words(const std::string& Line)
{
    std::istringstream In(Line);
    std::vector<std::string> R;
    for (std::string W; In >> W;)
        R.push_back(W);
    return R;
}

// A peer program that hosts windows until the test lets it go.
class THostingPeer {
public:
    THostingPeer(std::vector<std::wstring> Args, const std::wstring& Name)
    {
        const std::wstring Quit = ZTUniqueName(L"ZTPeerQuit");
        FQuit.reset(::CreateEventW(nullptr, TRUE, FALSE, Quit.c_str()));
        Args.insert(Args.end(), {L"--name", Name, L"--quit", Quit});
        EXPECT_TRUE(FPeer.Start(PeerExe, Args));
        FReady = FPeer.ReadLine();
    }
    ~THostingPeer()
    {
        ::SetEvent(FQuit.get());
        FPeer.Wait(false);
    }
    const std::string& Ready() const { return FReady; }
    // Lets the peer go; returns its report.
    std::string Finish()
    {
        ::SetEvent(FQuit.get());
        EXPECT_EQ(FPeer.Wait(false), 0u) << FPeer.ErrorOutput();
        std::string Out = FPeer.RestOfOutput();
        return Out.substr(0, Out.find('\n'));
    }

private:
    TZTChildProcess FPeer;
    TZTKernelHandle FQuit;
    std::string FReady;
};

COPYDATASTRUCT Block(std::vector<unsigned char>& Bytes)
{
    COPYDATASTRUCT D{};
    D.cbData = static_cast<DWORD>(Bytes.size());
    D.lpData = Bytes.data();
    return D;
}

} // namespace

TEST(WinNotifierSend, NoPeerMeansNoDelivery)
{
    TWinNotifier Alone(ZTFromWide(ZTUniqueName(L"notifier test")));
    std::vector<unsigned char> Bytes(4, 7);
    EXPECT_FALSE(Alone.NotifyData(Block(Bytes)));
    EXPECT_EQ(Alone.NotifiedCount(), 0);
    EXPECT_EQ(Alone.NotifiedResult(), wnrNotReceived);
}

namespace {

struct TAtomSearch {
    ATOM Atom;
    std::wstring ClassName;
    int Count = 0;
};

BOOL CALLBACK CountAtomWithOtherName(HWND Window, LPARAM Context)
{
    auto* Search = reinterpret_cast<TAtomSearch*>(Context);
    wchar_t Name[257];
    const int Length = ::GetClassNameW(Window, Name, 257);
    if (::GetClassWord(Window, GCW_ATOM) == Search->Atom && Length > 0 &&
        ::CompareStringOrdinal(Name, Length, Search->ClassName.c_str(), -1, TRUE) != CSTR_EQUAL)
        ++Search->Count;
    return TRUE;
}

} // namespace

TEST(WinNotifierSend, PeersAreTaggedWindowsOfTheClassInAnyLetterCase)
{
    const std::wstring Name = ZTUniqueName(L"Notifier Test");
    THostingPeer Peer({L"windows"}, Name);
    ASSERT_EQ(Peer.Ready(), "ready");
    TWinNotifier Sender(ZTFromWide(Name));
    // The peer's window of another class whose class atom it set to the end
    // point class's atom: the atom says end point, the class name does not.
    TAtomSearch Repointed{::GetClassWord(Sender.WindowHandle(), GCW_ATOM), ZTToWide(Sender.WindowClassName())};
    ::EnumWindows(&CountAtomWithOtherName, reinterpret_cast<LPARAM>(&Repointed));
    EXPECT_EQ(Repointed.Count, 1);
    std::vector<unsigned char> Bytes(16, 1);
    EXPECT_TRUE(Sender.NotifyData(Block(Bytes)));
    EXPECT_EQ(Sender.NotifiedCount(), 1);
    EXPECT_EQ(Sender.NotifiedResult(), wnrOk);
    // Only the tagged window of the lower-case class got the block, not the
    // one whose class atom reads as the end point's; the sender's own window
    // is skipped.
    EXPECT_EQ(Peer.Finish(), "tagged=1 untagged=0 other=0 repointed=0");
}

TEST(WinNotifierSend, TwoEndPointsOfOneNameInOneProcessFindEachOther)
{
    const std::wstring Name = ZTUniqueName(L"notifier test");
    TWinNotifier A(ZTFromWide(Name));
    TWinNotifier B(ZTFromWide(Name));
    TRecorder RA, RB;
    RA.Attach(A);
    RB.Attach(B);
    RA.Acknowledge = RB.Acknowledge = true;
    std::vector<unsigned char> Bytes{1, 2, 3};
    EXPECT_TRUE(A.NotifyData(Block(Bytes)));
    EXPECT_EQ(A.NotifiedCount(), 1);
    EXPECT_EQ(RA.Calls, 0);
    EXPECT_EQ(RB.Calls, 1);
    EXPECT_EQ(RB.LastBlock, Bytes);
}

namespace {

// A window of the end points' class that closes as soon as the sender's
// listing has passed it, as another end point closing meanwhile would.
HWND GClosingWindow = nullptr;
bool GClosedWhileListed = false;

HWND WINAPI ListThenCloseWindow(HWND Parent, HWND After, const wchar_t* ClassName, const wchar_t* WindowName)
{
    const HWND Next = ::FindWindowExW(Parent, After, ClassName, WindowName);
    if (Next && Next == GClosingWindow) {
        GClosedWhileListed = ::DestroyWindow(GClosingWindow) != 0;
        GClosingWindow = nullptr;
    }
    return Next;
}

} // namespace

TEST(WinNotifierSend, ListingCutShortByAWindowClosedMeanwhileIsTakenAgain)
{
    const std::wstring Name = ZTUniqueName(L"notifier test");
    TWinNotifier Sender(ZTFromWide(Name));
    TWinNotifier Behind(ZTFromWide(Name));
    TRecorder Recorder;
    Recorder.Attach(Behind);
    Recorder.Acknowledge = true;
    // First in window order the window that closes, last the peer: a listing
    // that stopped at the closed window would miss it.
    const std::wstring Class = ZTToWide(Sender.WindowClassName());
    GClosingWindow = ::CreateWindowExW(
        0, Class.c_str(), L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(GClosingWindow, nullptr);
    ::SetWindowLongW(GClosingWindow, GWL_USERDATA, ZTWinNotifierTag);
    ::SetWindowPos(GClosingWindow, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SetWindowPos(Behind.WindowHandle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    GClosedWhileListed = false;
    std::vector<unsigned char> Bytes{4, 5, 6};
    {
        ZTScopedSysCall<decltype(ZTSys.FindWindowExW)> Listing(ZTSys.FindWindowExW, &ListThenCloseWindow);
        EXPECT_TRUE(Sender.NotifyData(Block(Bytes)));
    }
    if (GClosingWindow)
        ::DestroyWindow(GClosingWindow);
    GClosingWindow = nullptr;
    EXPECT_TRUE(GClosedWhileListed);
    EXPECT_EQ(Sender.NotifiedCount(), 1);
    EXPECT_EQ(Recorder.Calls, 1);
    EXPECT_EQ(Recorder.LastBlock, Bytes);
}

namespace {

// A sender and a peer that acknowledges, both of one new name, then Count
// look-alikes of another process on top of them in window order.
struct TBehindLookAlikes {
    explicit TBehindLookAlikes(long Count) : LookAlikes({L"lookalikes", L"--count", std::to_wstring(Count)}, Name)
    {
        Recorder.Attach(Behind);
        Recorder.Acknowledge = true;
    }
    const std::wstring Name = ZTUniqueName(L"notifier test");
    TWinNotifier Behind{ZTFromWide(Name)};
    TWinNotifier Sender{ZTFromWide(Name)};
    TRecorder Recorder;
    THostingPeer LookAlikes;
};

} // namespace

TEST(WinNotifierSend, SeventeenThousandLookAlikesOfAnotherProcessHideNoPeer)
{
    TBehindLookAlikes Setup(17000);
    auto& [Name, Behind, Sender, Recorder, LookAlikes] = Setup;
    ASSERT_EQ(LookAlikes.Ready(), "ready 17000");

    const TZTEndPointSearch Search = ZTFindEndPointWindows(ZTToWide(Sender.WindowClassName()));
    EXPECT_TRUE(Search.Complete()) << ZTEndPointSearchCutShortText(Search);
    EXPECT_GE(Search.Listed, 17002u);
    EXPECT_EQ(Search.EndPoints, (std::vector<HWND>{Sender.WindowHandle(), Behind.WindowHandle()}));
    std::vector<unsigned char> Bytes{7, 8, 9};
    EXPECT_TRUE(Sender.NotifyData(Block(Bytes)));
    EXPECT_EQ(Sender.NotifiedCount(), 1);
    EXPECT_EQ(Recorder.Calls, 1);
    EXPECT_EQ(LookAlikes.Finish(), "");
}

namespace {

// A clock on which a fifth of the search's bound passes at every reading.
ULONGLONG GClockReadings = 0;
ULONGLONG WINAPI FifthOfTheBoundPerReading() { return ZTEndPointSearchBoundMs / 5 * GClockReadings++; }

} // namespace

TEST(WinNotifierSend, ASearchPastItsTimeBoundStopsAndSaysHowFarItGot)
{
    TBehindLookAlikes Setup(10);
    auto& [Name, Behind, Sender, Recorder, LookAlikes] = Setup;
    ASSERT_EQ(LookAlikes.Ready(), "ready 10");
    std::vector<unsigned char> Bytes{1};
    {
        // The start, then a reading before each test: four windows are tested
        // before the fifth reading finds the bound passed.
        ZTScopedSysCall<decltype(ZTSys.GetTickCount64)> Clock(ZTSys.GetTickCount64, &FifthOfTheBoundPerReading);
        GClockReadings = 0;
        const TZTEndPointSearch Search = ZTFindEndPointWindows(ZTToWide(Sender.WindowClassName()));
        EXPECT_FALSE(Search.Complete());
        EXPECT_EQ(Search.Tested, 4u);
        // The windows of the class: the look-alikes on top, then the sender
        // and the peer.
        EXPECT_EQ(Search.Listed, 12u);
        EXPECT_TRUE(Search.EndPoints.empty());
        EXPECT_EQ(ZTEndPointSearchCutShortText(Search),
            "the search for end points was cut short after " + std::to_string(ZTEndPointSearchBoundMs) +
                " ms: it tested 4 of the 12 windows it listed; end points among the others were not found");
        // The sender's own search: nothing found in time, nothing sent.
        GClockReadings = 0;
        EXPECT_FALSE(Sender.NotifyData(Block(Bytes)));
    }
    EXPECT_EQ(Recorder.Calls, 0);
    // With time as it passes, the same search finds the peer.
    EXPECT_TRUE(Sender.NotifyData(Block(Bytes)));
    EXPECT_EQ(Recorder.Calls, 1);
    EXPECT_EQ(LookAlikes.Finish(), "");
}

TEST(WinNotifierSend, LastPeerRefusingLeavesCountOneAndResultZero)
{
    const std::wstring Name = ZTUniqueName(L"notifier test");
    THostingPeer Peer({L"endpoints", L"--answers", L"1,0"}, Name);
    const auto Ready = Words(Peer.Ready());
    ASSERT_EQ(Ready.size(), 3u) << Peer.Ready();
    // The walk visits the accepting peer before the refusing one.
    const auto Order = ZTTopLevelWindows();
    const HWND Accepting = reinterpret_cast<HWND>(std::stoul(Ready[1]));
    const HWND Refusing = reinterpret_cast<HWND>(std::stoul(Ready[2]));
    ASSERT_LT(std::find(Order.begin(), Order.end(), Accepting), std::find(Order.begin(), Order.end(), Refusing));

    TWinNotifier Sender(ZTFromWide(Name));
    std::vector<unsigned char> Bytes(8, 0);
    EXPECT_TRUE(Sender.NotifyData(Block(Bytes)));
    EXPECT_EQ(Sender.NotifiedCount(), 1);
    EXPECT_EQ(Sender.NotifiedResult(), wnrNotReceived);
    EXPECT_EQ(Peer.Finish(), "counts 1 1");
}

TEST(WinNotifierSend, BlockedPeerCostsAtMostTheProbeAndOthersAreServed)
{
    const std::wstring Name = ZTUniqueName(L"notifier test");
    THostingPeer Peer({L"endpoints", L"--answers", L"1", L"--blocked"}, Name);
    ASSERT_EQ(Words(Peer.Ready()).size(), 2u) << Peer.Ready();
    TWinNotifier Sender(ZTFromWide(Name));
    std::vector<unsigned char> Bytes(8, 0);
    const ULONGLONG Start = ::GetTickCount64();
    EXPECT_TRUE(Sender.NotifyData(Block(Bytes)));
    const ULONGLONG Elapsed = ::GetTickCount64() - Start;
    std::printf("send with one blocked peer: %llu ms\n", static_cast<unsigned long long>(Elapsed));
    EXPECT_EQ(Sender.NotifiedCount(), 1);
    EXPECT_LT(Elapsed, 2000u + 3000u);
    EXPECT_EQ(Peer.Finish(), "counts 1");
}

namespace {
// Two peers of a sender; the first to receive the sender's block sends a block
// of its own back into the middle of the sender's walk.
struct TNestingPeers {
    TWinNotifier* Nester = nullptr;
    std::vector<unsigned char> Own{0xEE, 0xEE};
    std::vector<std::vector<unsigned char>> Got[2];
    TWinNotifier* Peers[2] = {};
    bool Nested = false;
};
TNestingPeers* GNesting = nullptr;

void NestingCopyData(void* Context, const COPYDATASTRUCT& Data)
{
    const int Index = static_cast<int>(reinterpret_cast<std::uintptr_t>(Context));
    const auto* Bytes = static_cast<const unsigned char*>(Data.lpData);
    GNesting->Got[Index].emplace_back(Bytes, Bytes + Data.cbData);
    GNesting->Peers[Index]->SetNotifiedResult(wnrOk);
    if (!GNesting->Nested) {
        GNesting->Nested = true;
        COPYDATASTRUCT D{};
        D.cbData = static_cast<DWORD>(GNesting->Own.size());
        D.lpData = GNesting->Own.data();
        GNesting->Peers[Index]->NotifyData(D);
    }
}
} // namespace

TEST(WinNotifierSend, BlockReceivedDuringTheWalkDoesNotReplaceTheOutgoingOne)
{
    const std::wstring Name = ZTUniqueName(L"notifier test");
    TWinNotifier Sender(ZTFromWide(Name));
    TWinNotifier P0(ZTFromWide(Name));
    TWinNotifier P1(ZTFromWide(Name));
    TNestingPeers State;
    GNesting = &State;
    State.Peers[0] = &P0;
    State.Peers[1] = &P1;
    P0.SetOnCopyData({&NestingCopyData, reinterpret_cast<void*>(std::uintptr_t(0))});
    P1.SetOnCopyData({&NestingCopyData, reinterpret_cast<void*>(std::uintptr_t(1))});
    TRecorder FromNested;
    FromNested.Attach(Sender);
    FromNested.Acknowledge = true;

    std::vector<unsigned char> Outgoing{1, 2, 3, 4};
    EXPECT_TRUE(Sender.NotifyData(Block(Outgoing)));
    EXPECT_EQ(Sender.NotifiedCount(), 2);
    EXPECT_EQ(FromNested.LastBlock, State.Own);
    // Each peer got the sender's block exactly once, the later one too.
    for (const auto& Got : State.Got)
        EXPECT_EQ(std::count(Got.begin(), Got.end(), Outgoing), 1);
    GNesting = nullptr;
}

TEST(WinNotifierSend, WhoisReplyCarriesTheProcessIdAndNoBlock)
{
    // The identity query from another process: the reply reaches the asking
    // window before the query returns, without the block last sent.
    const std::wstring Name = ZTUniqueName(L"notifier test");
    TWinNotifier Asked(ZTFromWide(Name));
    TWinNotifier Other(ZTFromWide(Name + L"x"));
    TRecorder R;
    R.Attach(Other);
    R.Acknowledge = true;
    std::vector<unsigned char> Bytes(32, 9);
    ASSERT_FALSE(Asked.NotifyData(Block(Bytes))); // leaves an outgoing descriptor behind
    TZTChildProcess Peer;
    ASSERT_TRUE(Peer.Start(PeerExe, {L"whois", L"--name", Name}));
    EXPECT_EQ(Peer.Wait(true), 0u) << Peer.ErrorOutput();
    const std::string Out = Peer.RestOfOutput();
    EXPECT_EQ(Out.substr(0, Out.find('\n')), "pid=" + std::to_string(::GetCurrentProcessId()) + " bytes=0 result=1");
}

TEST(WinNotifierSend, IdentityQueryFromAWindowOfTheOwnProcessIsNotAnswered)
{
    const std::wstring Name = ZTUniqueName(L"notifier test");
    TWinNotifier Asker(ZTFromWide(Name + L"x"));
    TWinNotifier Asked(ZTFromWide(Name));
    TRecorder R;
    R.Attach(Asker);
    R.Acknowledge = true;
    const LRESULT Result =
        ::SendMessageW(Asked.WindowHandle(), WM_USER, reinterpret_cast<WPARAM>(Asker.WindowHandle()), 0);
    EXPECT_EQ(Result, 0);
    EXPECT_EQ(R.Calls, 0);
}

#endif
