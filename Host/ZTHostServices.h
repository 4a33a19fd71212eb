// Where the plug-in finds the IDE's global services reference
// (BorlandIDEServices): exported by the host program, or handed out by the
// loader module inside the real IDE.
#pragma once

#include "ZTHostIntf.h"

#include <windows.h>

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
