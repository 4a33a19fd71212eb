#include "ZTIDENotifier.h"

#include "ZTDeferredCall.h"
#include "ZTHostQuery.h"
#include "ZTTextConv.h"
#include "ZTWinUtils.h"

#include <bit>

// The outgoing record is sent as it lies in memory.
static_assert(std::endian::native == std::endian::little);

TIDENotifier::TIDENotifier(const TString& Name)
    : TWinNotifier(Name, ZT_T("TIDENotifier")),
      FWorkOff(std::make_unique<TZTDeferredCall>(TZTMethod<void()>::Bind<&TIDENotifier::WorkOffQueue>(this)))
{
    FNotifierData.dwData = 0;
    FNotifierData.cbData = sizeof(FIDENotifierData);
    FNotifierData.lpData = &FIDENotifierData;
}

TIDENotifier::~TIDENotifier() = default;

std::unique_ptr<TIDENotifier> CreateIDENotifier(const TString& Name, HWND AppWindow)
{
    auto Notifier = std::make_unique<TIDENotifier>(Name);
    Notifier->FAppWindow = AppWindow;
    return Notifier;
}

void TIDENotifier::ReportWindowProcError() noexcept { ZTReportCurrentException(); }

void TIDENotifier::DoCopyData()
{
    // The base hands the block to OnCopyData (an observer of the blocks) or
    // acknowledges it; this end point's answer depends on the request alone,
    // so it replaces whatever the base set.
    TWinNotifier::DoCopyData();
    Acknowledge(wnrNotReceived);
    // Everything needed is taken out of the block first: the handler may
    // pump messages, and a further request may arrive meanwhile.
    const COPYDATASTRUCT& Data = ReceivedData();
    TIDERequestVerdict Request = EvaluateIDERequest(Data.lpData, Data.cbData, FIDEVersion);
    if (!Request.Accepted)
        return;
    if (FHandling || !FQueue.empty()) {
        // Arrived while another request is being handled or others wait: it
        // waits its turn.
        if (FQueue.size() >= IDENotifierQueueLimit)
            return;
        FQueue.push_back(std::move(Request));
        FWorkOff->Schedule();
        Acknowledge(wnrOk);
        return;
    }
    // The sender has its answer before the request is carried out, as a
    // queued request's sender has. The editor work lets the IDE process
    // pending messages, and the system's message processing serves every
    // request sent meanwhile before it returns: under a steady flow of
    // requests from other senders it would not return until the flow ends,
    // and this sender would wait for all of them.
    FHandling = true;
    if (::InSendMessage())
        ::ReplyMessage(wnrOk);
    TWinNotifierResult Answer = wnrOk;
    try {
        CarryOut(Request);
    } catch (...) {
        // What the handler does not turn into a message of its own goes to
        // the host's report; a sender of this thread, which has no answer
        // yet, gets 0.
        ReportWindowProcError();
        Answer = wnrNotReceived;
    }
    FHandling = false;
    Acknowledge(Answer);
    // What queued up meanwhile is carried out once this answer is given.
    if (FQueue.empty()) {
        if (FOnIdle)
            FOnIdle();
    } else
        FWorkOff->Schedule();
}

void TIDENotifier::WorkOffQueue()
{
    // Let in by a handler's message loop: that request's end schedules again.
    if (FHandling || FQueue.empty())
        return;
    FHandling = true;
    while (!FQueue.empty()) {
        const TIDERequestVerdict Request = std::move(FQueue.front());
        FQueue.pop_front();
        try {
            CarryOut(Request);
        } catch (...) {
            // Acknowledged already: reported, and the next one goes on.
            ReportWindowProcError();
        }
    }
    FHandling = false;
    if (FOnIdle)
        FOnIdle();
}

void TIDENotifier::CarryOut(const TIDERequestVerdict& Request)
{
    // Asked for, the IDE comes forward twice for an edit-module request: before
    // the file is opened, so that the editor opens in front, and again at the
    // end, since a message box or another program may have come forward
    // while the handler let messages in.
    if (Request.EditModule) {
        if (Request.BringToForeground)
            BringToForeground();
        if (FOnEditModule) {
            const std::wstring Wide(Request.ModuleName.begin(), Request.ModuleName.end());
            FOnEditModule(Wide, Request.LineNo, Request.ColNo);
        }
    } else if ((Request.Cmd == incReloadConfig || Request.Cmd == incReloadTranslation) && FOnReload) {
        FOnReload(static_cast<TIDENotifierCmd>(Request.Cmd));
    }
    if (Request.BringToForeground)
        BringToForeground();
}

void TIDENotifier::BringToForeground()
{
    if (FAppWindow)
        ForceForegroundWindow(FAppWindow);
}

#if defined(ZT_UNICODE)

bool TIDENotifier::NotifyEditModule(std::int32_t IDEVersion, const TString& ModuleName, std::int32_t LineNo,
    std::int32_t ColNo, TIDENotifierFlags Flags)
{
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    const std::u16string_view Name(reinterpret_cast<const char16_t*>(ModuleName.data()), ModuleName.size());
    if (!SetIDENotifierFileName(FIDENotifierData, Name)) {
        ClearSendOutcome();
        return false;
    }
    FIDENotifierData.Cmd = incEditModule;
    FIDENotifierData.ColNo = ColNo;
    FIDENotifierData.Flags = Flags;
    FIDENotifierData.IDEVersion = IDEVersion;
    FIDENotifierData.LineNo = LineNo;
    return NotifyData(FNotifierData);
}

bool TIDENotifier::CheckForIDEVersion(std::int32_t IDEVersion)
{
    FIDENotifierData.Cmd = incGetStatus;
    FIDENotifierData.IDEVersion = IDEVersion;
    return NotifyData(FNotifierData);
}

#endif
