// How the plug-in queries the host: the strict and the optional service
// query, the class tests of the VCL objects and the check of host results.
//
// Every error here is raised inside the calling module (no exception ever
// crosses the host boundary).
#pragma once

#include "ZTHostFirewall.h"
#include "ZTHostPtr.h"
#include "ZTHostServices.h"
#include "ZTTextConv.h"
#include "ZTTypes.h"

#include <string>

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
