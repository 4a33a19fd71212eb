// The IDE request end point: a window notifier that evaluates the request
// records the companion application sends, hands edit-module requests to a
// callback and brings the IDE window forward on request.
#pragma once

#include "ZTIDENotifierData.h"
#include "ZTWinNotifier.h"

// Edit-module callback: module name, line, column (line before column). The
// name is handed on as received, in UTF-16: the 8-bit builds convert it
// where a name that the code page cannot hold exactly can be reported.
using TIDENotiferEditModuleHandler = TZTCallback<const std::wstring&, std::int32_t, std::int32_t>;

class TIDENotifier : public TWinNotifier {
public:
    explicit TIDENotifier(const TString& Name);

    std::int32_t IDEVersion() const { return FIDEVersion; }
    void SetIDEVersion(std::int32_t Value) { FIDEVersion = Value; }
    const TIDENotiferEditModuleHandler& OnEditModule() const { return FOnEditModule; }
    void SetOnEditModule(const TIDENotiferEditModuleHandler& Value) { FOnEditModule = Value; }
    HWND AppWindow() const { return FAppWindow; }

#if defined(ZT_UNICODE)
    // Asks every peer to open ModuleName at LineNo and ColNo. A name longer
    // than IDENotifierMaxModuleName code units is refused: false, nothing is
    // sent and the outgoing record keeps its previous contents.
    bool NotifyEditModule(std::int32_t IDEVersion, const TString& ModuleName, std::int32_t LineNo,
        std::int32_t ColNo, TIDENotifierFlags Flags);
    // Asks whether a peer for IDEVersion (0: any) listens. The other fields of
    // the outgoing record keep the values of the previous request.
    bool CheckForIDEVersion(std::int32_t IDEVersion);
    // The outgoing record, as the next send will carry it.
    const TIDENotifierData& OutgoingData() const { return FIDENotifierData; }
#endif

protected:
    void DoCopyData() override;
    // Hands the error to the host's error report.
    void ReportWindowProcError() noexcept override;
    void BringToForeground();

private:
    friend TIDENotifier* CreateIDENotifier(const TString& Name, HWND AppWindow);

    HWND FAppWindow = nullptr;
    TIDENotifierData FIDENotifierData{};
    std::int32_t FIDEVersion = 0;
    COPYDATASTRUCT FNotifierData{};
    TIDENotiferEditModuleHandler FOnEditModule;
};

// Creates an end point named Name that brings AppWindow (0: none) forward on
// request. The caller owns it.
TIDENotifier* CreateIDENotifier(const TString& Name, HWND AppWindow);
