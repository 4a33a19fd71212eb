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
      FWorkOff(std::make_unique<TZTDeferredCall>(TZTCallback<>{&TIDENotifier::WorkOffQueueThunk, this}))
{
    FNotifierData.dwData = 0;
    FNotifierData.cbData = sizeof(FIDENotifierData);
    FNotifierData.lpData = &FIDENotifierData;
}

TIDENotifier::~TIDENotifier() = default;

TIDENotifier* CreateIDENotifier(const TString& Name, HWND AppWindow)
{
    auto* Notifier = new TIDENotifier(Name);
    Notifier->FAppWindow = AppWindow;
    return Notifier;
}

void TIDENotifier::ReportWindowProcError() noexcept
{
    ZTReportCurrentException();
}

void TIDENotifier::DoCopyData()
{
    TWinNotifier::DoCopyData();
    FNotifiedResult = wnrNotReceived;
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
        FNotifiedResult = wnrOk;
        return;
    }
    FHandling = true;
    TWinNotifierResult Answer = wnrOk;
    try {
        CarryOut(Request);
    } catch (...) {
        // What the handler does not turn into a message of its own goes to
        // the host's report; the request is not acknowledged.
        ReportWindowProcError();
        Answer = wnrNotReceived;
    }
    FHandling = false;
    FNotifiedResult = Answer;
    // What queued up meanwhile is carried out once this answer is given.
    if (FQueue.empty())
        FOnIdle();
    else
        FWorkOff->Schedule();
}

void TIDENotifier::WorkOffQueueThunk(void* Context) { static_cast<TIDENotifier*>(Context)->WorkOffQueue(); }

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
    FOnIdle();
}

void TIDENotifier::CarryOut(const TIDERequestVerdict& Request)
{
    if (Request.EditModule) {
        if (Request.BringToForeground)
            BringToForeground();
        if (FOnEditModule) {
            const std::wstring Wide(Request.ModuleName.begin(), Request.ModuleName.end());
            FOnEditModule(ZTFromWide(Wide), Request.LineNo, Request.ColNo);
        }
    } else if (Request.Cmd == incReloadConfig || Request.Cmd == incReloadTranslation) {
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
        FNotifiedCount = 0;
        FNotifiedResult = wnrNotReceived;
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
