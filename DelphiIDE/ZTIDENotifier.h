// The IDE request end point: a window notifier that evaluates the request
// records the companion application sends, hands edit-module and reload
// requests to callbacks and brings the IDE window forward on request.
//
// Requests never nest. One that arrives while another is being handled (the
// edit-module handler lets the IDE process pending messages), or while others
// wait, is accepted by the same rules and with the same answer, queued, and
// carried out after those before it, in arrival order, from the thread's
// message loop once the current one has returned. Every sender has its
// answer before its request is carried out. The queue holds
// IDENotifierQueueLimit requests; past that a request is answered 0.
// Requests still queued when the end point is destroyed are dropped.
#pragma once

#include "ZTIDENotifierData.h"
#include "ZTWinNotifier.h"

#include <cstddef>
#include <deque>
#include <memory>

class TZTDeferredCall;

// Edit-module callback: module name, line, column (line before column). The
// name is handed on as received, in UTF-16: the 8-bit builds convert it
// where a name that the code page cannot hold exactly can be reported.
using TIDENotiferEditModuleHandler = TZTMethod<void(const std::wstring&, std::int32_t, std::int32_t)>;
// Reload callback: incReloadConfig or incReloadTranslation, in the request's turn.
using TIDENotifierReloadHandler = TZTMethod<void(TIDENotifierCmd)>;
// Called when the end point has finished handling requests (the queue is empty).
using TIDENotifierIdleHandler = TZTMethod<void()>;

// Requests that can wait their turn while another one is being handled.
constexpr std::size_t IDENotifierQueueLimit = 4096;

class TIDENotifier : public TWinNotifier {
public:
    explicit TIDENotifier(const TString& Name);
    ~TIDENotifier() override;

    std::int32_t IDEVersion() const { return FIDEVersion; }
    void SetIDEVersion(std::int32_t Value) { FIDEVersion = Value; }
    const TIDENotiferEditModuleHandler& OnEditModule() const { return FOnEditModule; }
    void SetOnEditModule(const TIDENotiferEditModuleHandler& Value) { FOnEditModule = Value; }
    HWND AppWindow() const { return FAppWindow; }
    const TIDENotifierReloadHandler& OnReload() const { return FOnReload; }
    void SetOnReload(const TIDENotifierReloadHandler& Value) { FOnReload = Value; }
    const TIDENotifierIdleHandler& OnIdle() const { return FOnIdle; }
    void SetOnIdle(const TIDENotifierIdleHandler& Value) { FOnIdle = Value; }
    // A request is being carried out (or the queue worked off).
    bool IsHandling() const { return FHandling; }
    // Requests waiting for their turn.
    std::size_t QueuedRequests() const { return FQueue.size(); }

#if defined(ZT_UNICODE)
    // Asks every peer to open ModuleName at LineNo and ColNo. A name longer
    // than IDENotifierMaxModuleName code units is refused: false, nothing is
    // sent and the outgoing record keeps its previous contents.
    bool NotifyEditModule(std::int32_t IDEVersion, const TString& ModuleName, std::int32_t LineNo, std::int32_t ColNo,
        TIDENotifierFlags Flags);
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
    // Does what an accepted request asks for.
    void CarryOut(const TIDERequestVerdict& Request);
    // Carries out the queued requests in order, also those queued meanwhile
    // (from the message loop; not while a request is being handled).
    void WorkOffQueue();

    friend std::unique_ptr<TIDENotifier> CreateIDENotifier(const TString& Name, HWND AppWindow);

    HWND FAppWindow = nullptr;
    TIDENotifierData FIDENotifierData{};
    std::int32_t FIDEVersion = 0;
    COPYDATASTRUCT FNotifierData{};
    TIDENotiferEditModuleHandler FOnEditModule;
    TIDENotifierReloadHandler FOnReload;
    TIDENotifierIdleHandler FOnIdle;
    bool FHandling = false;
    std::deque<TIDERequestVerdict> FQueue;
    std::unique_ptr<TZTDeferredCall> FWorkOff;
};

// Creates an end point named Name that brings AppWindow (0: none) forward on
// request.
std::unique_ptr<TIDENotifier> CreateIDENotifier(const TString& Name, HWND AppWindow);
