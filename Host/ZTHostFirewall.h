// The boundary firewall: no error ever unwinds across the module boundary.
// Every entry point that the host or the system calls (the wizard entry,
// host event handlers, window and hook procedures, the terminate procedure)
// runs its body inside it; what escapes goes to the host's error report.
//
// The host-facing error types live here too: errors raised inside the
// plug-in by the host layer (casts and failed host calls).
#pragma once

#include "ZTErrors.h"
#include "ZTHostPtr.h"
#include "ZTHostServices.h"
#include "ZTTextConv.h"
#include "ZTWinUtils.h"

#include <exception>
#include <string>

// A strict query of an object that lacks the interface asked for.
class EZTIntfCastError : public EZTError {
public:
    EZTIntfCastError() : EZTError("Interface not supported") {}
};

// A class conversion of a component of another class.
class EZTInvalidCast : public EZTError {
public:
    EZTInvalidCast() : EZTError("Invalid class typecast") {}
};

// A host-layer operation that reported failure (HRESULT kept).
class EZTHostError : public EZTError {
public:
    EZTHostError(const std::string& Message, HRESULT Result) : EZTError(Message), FResult(Result) {}
    HRESULT Result() const { return FResult; }

private:
    HRESULT FResult;
};

// Hands an error that escaped an entry point of the plug-in to the host's
// handler of unhandled errors (IZTApplication::HandleError). Never raises:
// for use inside the catch blocks of window procedures, hook procedures,
// host callbacks and the wizard entry. Without a host to report to (no
// services, services of another IDE generation, no class-library services),
// the error goes to the debug output instead: "CLASS: MESSAGE [(SOURCE, line
// N)]" after the library's name.
inline void ZTReportToHost(
    const char* ErrorClass, const std::string& MessageUtf8, const std::string& SourceUtf8, int Line) noexcept
{
    try {
        TZTIntf<IZTApplication> App;
        if (TZTIntf<IZTVCLServices> Vcl = TZTIntf<IBorlandIDEServices>(ZTBorlandIDEServices()).Query<IZTVCLServices>())
            Vcl->GetApplication(App.Put());
        if (App) {
            std::wstring Source = ZTUtf8ToWide(SourceUtf8);
            App->HandleError(ZTUtf8ToWide(ErrorClass).c_str(), ZTUtf8ToWide(MessageUtf8).c_str(),
                Source.empty() ? nullptr : Source.c_str(), Line);
            return;
        }
    } catch (...) {
    }
    try {
        std::string Reason = std::string(ErrorClass) + ": " + MessageUtf8;
        if (!SourceUtf8.empty())
            Reason += " (" + SourceUtf8 + ", line " + std::to_string(Line) + ")";
        ZTDebugOutput(Reason);
    } catch (...) {
    }
}

// Reports the exception in flight (call it inside a catch block).
inline void ZTReportCurrentException() noexcept
{
    try {
        throw;
    } catch (const EZTAssertionFailure& E) {
        ZTReportToHost("EAssertionFailed", E.Message(), E.SourcePath(), E.Line());
    } catch (const EZTIntfCastError& E) {
        ZTReportToHost("EIntfCastError", E.what(), std::string(), 0);
    } catch (const EZTInvalidCast& E) {
        ZTReportToHost("EInvalidCast", E.what(), std::string(), 0);
    } catch (const EZTError& E) {
        ZTReportToHost("EZTError", E.what(), std::string(), 0);
    } catch (const std::exception& E) {
        ZTReportToHost("Exception", E.what(), std::string(), 0);
    } catch (...) {
        ZTReportToHost("Exception", "Unknown error", std::string(), 0);
    }
}

// Runs Step; an error that escapes it goes to the host's error report and
// does not stop the caller (for destructors and the module's entry points).
template <typename F>
void ZTReportingStep(F&& Step) noexcept
{
    try {
        Step();
    } catch (...) {
        ZTReportCurrentException();
    }
}

// Runs Body and returns its result; when an error escapes it, reports the
// error and returns Fallback instead (entry points that answer the host).
template <typename R, typename F>
R ZTReportingCall(R Fallback, F&& Body) noexcept
{
    try {
        return Body();
    } catch (...) {
        ZTReportCurrentException();
        return Fallback;
    }
}

// The __stdcall host event handler made from a member function of the object
// the handler's Data points to, run inside the firewall:
//
//     TZTNotifyEvent Own{ZTHostHandler<&TAutoHider::AppBarShow>, this};
//
// Each member has one handler address, so a handler read back from the host
// can be compared with it.
template <class TMember>
struct TZTHostHandlerOf;

template <class C, class... A>
struct TZTHostHandlerOf<void (C::*)(A...)> {
    template <void (C::*Method)(A...)>
    static void __stdcall Handler(void* Data, A... Args) noexcept
    {
        ZTReportingStep([&] { (static_cast<C*>(Data)->*Method)(Args...); });
    }
};

template <auto Method>
inline constexpr auto ZTHostHandler = &TZTHostHandlerOf<decltype(Method)>::template Handler<Method>;
