// ide-notify's sending side: the end points found on this desktop, and the
// reply window through which requests and identity queries reach them.
// The request commands and whois build on it.
#pragma once

#include "ZTHandle.h"
#include "ZTIDENotifierData.h"
#include "ZTIDENotifyParts.h"

namespace ZTIDENotify {

// The process that owns Window (0 when it is gone).
DWORD WindowProcess(HWND Window);

// An end point found, with its process taken while its window existed.
struct TEndPoint {
    HWND Window;
    DWORD Pid;
};

// The end points on this desktop in window order, all or those of one
// process. A search cut short by its time bound is reported on Err (when
// given); the end points it found are served all the same.
std::vector<TEndPoint> FindEndPoints(std::optional<DWORD> Pid, std::FILE* Err);

enum class TDelivery {
    Accepted, // answered 1
    Refused, // answered 0
    NoProbe, // did not answer the liveness probe
    TimedOut, // answered the probe, then not the request in time
    AccessDenied, // the system refused the send itself
    Gone, // the window no longer exists
};

// A hidden top-level window that receives the end points' identity replies.
// It is neither of the end point's class nor tagged.
class TReplyWindow {
public:
    TReplyWindow();
    ~TReplyWindow();
    TReplyWindow(const TReplyWindow&) = delete;
    TReplyWindow& operator=(const TReplyWindow&) = delete;

    HWND Handle() const { return FWindow.get(); }

    // The identity query: the process id the end point reports, or nothing.
    std::optional<DWORD> QueryProcessId(HWND EndPoint, UINT TimeoutMs);

    // Sends Record to one end point: the probe first, then the request,
    // waiting at most TimeoutMs for its answer.
    TDelivery Send(HWND EndPoint, const TIDENotifierData& Record, UINT TimeoutMs);

private:
    static bool Probe(HWND EndPoint);
    static LRESULT CALLBACK WindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);

    TZTWindowHandle FWindow;
    HWND FQueryTarget = nullptr;
    std::optional<DWORD> FAnswer;
};

// The IDE version an end point answers status requests for; 0 when it
// answers only those for any version.
std::optional<std::int32_t> AnsweredVersion(TReplyWindow& Reply, HWND EndPoint, UINT TimeoutMs);

// Says that no end point was found (for Pid, when given).
void ReportNoEndPoint(std::optional<DWORD> Pid, std::FILE* Err);

// "the end point in process <pid>", as the messages about one end point begin.
std::string EndPointIn(const TEndPoint& EndPoint);

// Whether an identity reply is believed: it must name the process that owns
// the end point's window (a window never changes its owner, and a handle
// used again names another window). Anything can answer the query with any
// number; a reply naming another process is said on Err, with what follows
// from it (Consequence).
bool IsOwnIdentity(const TEndPoint& EndPoint, DWORD Claimed, const char* Consequence, std::FILE* Err);

} // namespace ZTIDENotify
