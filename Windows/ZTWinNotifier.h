// A named end point for notifications between processes on one desktop.
//
// Every end point owns a hidden top-level window of the class
// "TAVOSW.WinNotifier." + name, tagged in its user-data slot. End points of one
// name find each other by walking the top-level windows and deliver blocks of
// bytes with WM_COPYDATA; the receiver answers each block with 0 or 1.
// WM_USER with a window handle in wParam is an identity query: the end point
// answers that window with a WM_COPYDATA whose dwData is its process id,
// before the query returns. Only a window of another process that takes part
// in the protocol is answered (see IsIdentityQueryAsker), each reply is
// waited for at most ZTIdentityReplyTimeout, and a budget bounds the share of
// time the end point's thread spends waiting on replies.
// Messages that would close or destroy the window (WM_CLOSE, WM_QUIT,
// WM_ENDSESSION, WM_DESTROY) change nothing when they come from outside, a
// parent given from outside is taken back, and should the window go all the
// same, the end point listens on under a window made anew (see
// ZTOwnWindow.h): only the owner ends an end point, by destroying it. A
// WM_QUIT posted to the window does not end its thread's message loop either.
//
// The 8-bit builds carry the receiving side only; the sending side (NotifyData
// and the peer walk) exists in the UTF-16 flavour.
#pragma once

#include "ZTHandle.h"
#include "ZTMethod.h"
#include "ZTOwnWindow.h"
#include "ZTTypes.h"
#include "ZTWaitBudget.h"
#include "ZTWinUtils.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

enum TWinNotifierResult : std::uint8_t {
    wnrNotReceived = 0,
    wnrOk = 1,
};

using TWinNotifierCopyDataEvent = TZTMethod<void(const COPYDATASTRUCT&)>;
using TWinNotifierInternalEvent = TZTMethod<void(HWND)>;

#if defined(ZT_UNICODE)
// What a search for end points found: the end points in the order of the
// top-level windows, and how many of the windows it listed it had tested
// when its time bound ran out (all of them when it completed).
struct TZTEndPointSearch {
    std::vector<HWND> EndPoints;
    size_t Listed = 0;
    size_t Tested = 0;
    bool Complete() const { return Tested == Listed; }
};
// The bound of one search, in milliseconds.
constexpr ULONGLONG ZTEndPointSearchBoundMs = 10000;
// The end points of the window class ClassName on this desktop: top-level
// windows carrying the tag whose class is that one (any letter case), found
// whole before the caller sends to any. The cost grows linearly with the
// number of top-level windows, however many are of that class; a search
// that has not ended after ZTEndPointSearchBoundMs stops where it is
// (Complete() is false).
TZTEndPointSearch ZTFindEndPointWindows(const std::wstring& ClassName);
// The line that says a search was cut short, for a report.
std::string ZTEndPointSearchCutShortText(const TZTEndPointSearch& Search);
#endif

// The window message record handed to WndProc; the procedure fills Result.
struct TZTMessage {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result;
};

// The transport's constants.
constexpr LONG ZTWinNotifierTag = 0x1912F837;
constexpr const TChar* ZTWinNotifierClassPrefix = ZT_T("TAVOSW.WinNotifier.");
// The class of the companion tool's window for identity replies.
constexpr const TChar* ZTIDENotifyReplyClass = ZT_T("TAVOSW.IDENotify.Reply");
// The identity reply: each one is waited for at most this long (well inside
// the probe's bound, so that a probe is answered meanwhile). Every wait is
// charged to a budget that drains by one part in ZTIdentityReplyDrainDivisor
// of the time passing; while more than ZTIdentityReplyAllowanceMs is charged,
// queries are answered 0 without a reply.
constexpr UINT ZTIdentityReplyTimeout = 500;
constexpr UINT ZTIdentityReplyAllowanceMs = 250;
constexpr UINT ZTIdentityReplyDrainDivisor = 20;

class TWinNotifier {
public:
    explicit TWinNotifier(const TString& Name);
    virtual ~TWinNotifier();
    TWinNotifier(const TWinNotifier&) = delete;
    TWinNotifier& operator=(const TWinNotifier&) = delete;

    const TString& Name() const { return FName; }
    int NotifiedCount() const { return FNotifiedCount; }
    TWinNotifierResult NotifiedResult() const { return FNotifiedResult; }
    void SetNotifiedResult(TWinNotifierResult Value) { FNotifiedResult = Value; }
    const TWinNotifierCopyDataEvent& OnCopyData() const { return FOnCopyData; }
    void SetOnCopyData(const TWinNotifierCopyDataEvent& Value) { FOnCopyData = Value; }

    // The end point's hidden window (0 when its creation failed).
    HWND WindowHandle() const { return FWindow.get(); }
    const TString& WindowClassName() const { return FWindowClassName; }
    DWORD ProcessId() const { return FProcessId; }

#if defined(ZT_UNICODE)
    // Sends the block to every peer; true when at least one answered wnrOk.
    // Afterwards NotifiedCount counts the peers that accepted it and
    // NotifiedResult is the answer of the last peer visited. The block must
    // stay valid until the call returns.
    bool NotifyData(const COPYDATASTRUCT& Data);
#endif

protected:
    // For descendants: ClassName is the run-time class name, the caption of
    // the error report.
    TWinNotifier(const TString& Name, const TChar* ClassName);

    // Handles a received block; ReceivedData() describes it. The base calls
    // OnCopyData when set (the handler acknowledges by setting
    // NotifiedResult), and otherwise acknowledges every block.
    virtual void DoCopyData();
    virtual void WndProc(TZTMessage& Message);
    // Called inside the catch block of the window procedure for an error
    // that escaped the handling of a message; nothing may unwind through the
    // system's frames. The base has nobody to tell.
    virtual void ReportWindowProcError() noexcept {}

    // The block being handled: valid only inside DoCopyData.
    const COPYDATASTRUCT& ReceivedData() const { return FReceivedData; }
    // The answer to the block being handled (inside DoCopyData), the same as
    // SetNotifiedResult.
    void Acknowledge(TWinNotifierResult Answer) { FNotifiedResult = Answer; }
    // The outcome of a send that did not go out: no peer accepted, no answer.
    void ClearSendOutcome()
    {
        FNotifiedCount = 0;
        FNotifiedResult = wnrNotReceived;
    }

    // Reports the calling thread's last system error in a message box.
    void ShowLastError();
    // Whether an identity query from Window is answered: a top-level or
    // message-only window of another process that is a tagged end point
    // ("TAVOSW.WinNotifier." + a name, any letter case) or the companion
    // tool's reply window.
    bool IsIdentityQueryAsker(HWND Window) const;

#if defined(ZT_UNICODE)
    // Finds the peers: calls Handler once for each peer window; true when the
    // walk completed and at least one peer accepted.
    bool EnumNotifiers(const TWinNotifierInternalEvent& Handler);
    // Sends the outgoing block to one peer and counts its answer.
    void SendToWindow(HWND WindowHandle);
#endif

private:
    static LRESULT CALLBACK WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
    // Makes the tagged window of the end point's class (registered by the
    // constructor) and binds it; reports a failure.
    void MakeWindow();

    // Outgoing descriptor, only ever set by NotifyData: a block received
    // during a send never replaces it.
    COPYDATASTRUCT FData{};
    TWinNotifierInternalEvent FInternalOnNotify;
    TString FName;
    int FNotifiedCount = 0;
    TWinNotifierResult FNotifiedResult = wnrNotReceived;
    TWinNotifierCopyDataEvent FOnCopyData;
    DWORD FProcessId = 0;
    TString FWindowClassName;
    TZTOwnWindow FWindow;
    // Descriptor of the block being handled (nested receipts restore the outer one).
    COPYDATASTRUCT FReceivedData{};
    TString FClassName;
    // Time spent waiting on identity replies, in microseconds.
    TZTWaitBudget FIdentityReplyBudget{ZTIdentityReplyAllowanceMs * 1000ull, ZTIdentityReplyDrainDivisor};
};
