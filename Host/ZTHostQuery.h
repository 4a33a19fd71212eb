// How the plug-in reaches the host: the IDE's global services reference, the
// strict and the optional service query, the class tests of the VCL objects
// and the report of an error to the host's handler of unhandled errors.
//
// Every error here is raised inside the calling module (no exception ever
// crosses the host boundary).
#pragma once

#include "ZTErrors.h"
#include "ZTHostPtr.h"
#include "ZTTextConv.h"
#include "ZTTypes.h"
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

// Where the IDE's global services reference (BorlandIDEServices) is read:
// the variable that the host program exports under
// ZT_BORLAND_IDE_SERVICES_EXPORT (a program that plays the IDE), else the
// function that the module which called the wizard entry exports under
// ZT_HOST_SERVICES_FUNCTION_EXPORT (a loader inside the real IDE, whose
// program exports nothing of the kind).
struct TZTServicesSource {
    IBorlandIDEServices* const* Variable = nullptr;
    TZTHostServicesProc Function = nullptr;
};

inline TZTServicesSource& ZTServicesSource()
{
    // The variable's address is fixed for the life of the process.
    static TZTServicesSource Source{reinterpret_cast<IBorlandIDEServices* const*>(
        ::GetProcAddress(::GetModuleHandleW(nullptr), ZT_BORLAND_IDE_SERVICES_EXPORT))};
    return Source;
}

// Takes the global services reference from the loader module Loader when the
// host program exports none; true when a reference can be read afterwards.
inline bool ZTUseServicesOfLoader(HMODULE Loader)
{
    TZTServicesSource& Source = ZTServicesSource();
    if (!Source.Variable && Loader)
        Source.Function = reinterpret_cast<TZTHostServicesProc>(
            reinterpret_cast<void*>(::GetProcAddress(Loader, ZT_HOST_SERVICES_FUNCTION_EXPORT)));
    return Source.Variable || Source.Function;
}

// The IDE's global services reference, read afresh on every call, as a
// global shared with the IDE would be. Null when neither the host program
// nor the loader gives one, or none is set.
inline IBorlandIDEServices* ZTBorlandIDEServices()
{
    const TZTServicesSource& Source = ZTServicesSource();
    if (Source.Variable)
        return *Source.Variable;
    return Source.Function ? Source.Function() : nullptr;
}

// Strict query of an object for interface I: empty when Obj is null, else the
// interface, or EZTIntfCastError when the object lacks it.
template <typename I, typename T>
TZTIntf<I> ZTStrictQueryOf(T* Obj)
{
    TZTIntf<I> Result;
    if (!Obj)
        return Result;
    GUID Iid = ZTIIDOf<I>();
    if (FAILED(Obj->QueryInterface(Iid, reinterpret_cast<void**>(Result.Put()))) || !Result)
        throw EZTIntfCastError();
    return Result;
}

// Strict query of the IDE services (BorlandIDEServices) for service I: empty
// when there are no services, EZTIntfCastError when they lack the service.
template <typename I>
TZTIntf<I> ZTStrictQuery()
{
    return ZTStrictQueryOf<I>(ZTBorlandIDEServices());
}

// Optional query of the IDE services for service I: empty when there are no
// services or they lack it.
template <typename I>
TZTIntf<I> ZTOptionalQuery()
{
    return TZTIntf<IBorlandIDEServices>(ZTBorlandIDEServices()).template Query<I>();
}

// True when Obj offers interface I (a type query, e.g. IOTASourceEditor).
template <typename I, typename T>
bool ZTSupports(T* Obj)
{
    return static_cast<bool>(TZTIntf<T>(Obj).template Query<I>());
}

// Class conversion of a component (to IZTForm, IZTWinControl, IZTMenuItem,
// IZTAction): empty for an empty component, EZTInvalidCast for one of
// another class.
template <typename I, typename T>
TZTIntf<I> ZTAs(T* Component)
{
    if (!Component)
        return TZTIntf<I>();
    TZTIntf<I> Result = TZTIntf<T>(Component).template Query<I>();
    if (!Result)
        throw EZTInvalidCast();
    return Result;
}

// Raises EZTHostError for a failed host-layer result.
inline void ZTCheckHost(HRESULT Result, const char* Operation)
{
    if (FAILED(Result))
        throw EZTHostError(std::string(Operation) + " failed", Result);
}

// The host's class library services and its application object (strict
// query; empty without services).
inline TZTIntf<IZTVCLServices> ZTGetVCLServices() { return ZTStrictQuery<IZTVCLServices>(); }

inline TZTIntf<IZTApplication> ZTGetApplication()
{
    TZTIntf<IZTApplication> App;
    if (TZTIntf<IZTVCLServices> Vcl = ZTGetVCLServices())
        ZTCheckHost(Vcl->GetApplication(App.Put()), "GetApplication");
    return App;
}

// The owned component Name of Owner, or empty.
template <typename T>
TZTIntf<IZTComponent> ZTFindComponent(T* Owner, const TString& Name)
{
    TZTIntf<IZTComponent> Result;
    if (Owner && FAILED(Owner->FindComponent(ZTToWide(Name).c_str(), Result.Put())))
        Result.Reset();
    return Result;
}

// A host string result in the build's text; the BSTR is freed.
inline TString ZTFromBStr(BSTR Text) { return ZTFromWide(ZTTakeBStr(Text)); }

// Hands an error that escaped an entry point of the plug-in to the host's
// handler of unhandled errors (IZTApplication::HandleError). Never raises:
// for use inside the catch blocks of window procedures, hook procedures,
// host callbacks and the wizard entry. Without a host to report to (no
// services, services of another IDE generation, no class-library services),
// the error goes to the debug output instead: "CLASS: MESSAGE [(SOURCE, line
// N)]" after the library's name.
inline void ZTReportToHost(const char* ErrorClass, const std::string& MessageUtf8, const std::string& SourceUtf8,
    int Line) noexcept
{
    try {
        TZTIntf<IZTApplication> App;
        if (TZTIntf<IZTVCLServices> Vcl = ZTOptionalQuery<IZTVCLServices>())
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
