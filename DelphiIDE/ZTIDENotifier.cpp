#include "ZTIDENotifier.h"

#include "ZTHostQuery.h"
#include "ZTTextConv.h"
#include "ZTWinUtils.h"

#include <bit>

// The outgoing record is sent as it lies in memory.
static_assert(std::endian::native == std::endian::little);

TIDENotifier::TIDENotifier(const TString& Name) : TWinNotifier(Name, ZT_T("TIDENotifier"))
{
    FNotifierData.dwData = 0;
    FNotifierData.cbData = sizeof(FIDENotifierData);
    FNotifierData.lpData = &FIDENotifierData;
}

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
    const TIDERequestVerdict Request = EvaluateIDERequest(Data.lpData, Data.cbData, FIDEVersion);
    if (!Request.Accepted)
        return;
    if (Request.EditModule) {
        if (Request.BringToForeground)
            BringToForeground();
        if (FOnEditModule) {
            const std::wstring Wide(Request.ModuleName.begin(), Request.ModuleName.end());
            FOnEditModule(Wide, Request.LineNo, Request.ColNo);
        }
    }
    if (Request.BringToForeground)
        BringToForeground();
    FNotifiedResult = wnrOk;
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
