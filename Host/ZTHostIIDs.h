// Interface identifiers of the host layer.
//
// Every IDE generation (ZTIDEGenerations.h) has its own set of identifiers: a
// host answers only those of the generation it plays, and each plug-in build
// binds the identifiers of its own generation (ZTBindHostGeneration, called
// once at start-up with the build's IDE version number). Two interfaces keep
// one identifier in every generation: IOTAServices (the interface whose
// presence the wizard entry checks) and IZTOTAMessageServices (the message
// view of an emulating host).
//
// Header only: every module (plug-in library, host program, test program)
// carries its own binding.
#pragma once

#include "ZTIDEGenerations.h"

#include <windows.h>

#include <cstdint>

// One entry per interface of the host layer.
enum TZTHostInterface : uint8_t {
    // The services object and the Open Tools API services on it.
    hiBorlandIDEServices = 1,
    hiOTAServices,
    hiOTAModuleServices,
    hiOTAModule,
    hiOTAEditor,
    hiOTASourceEditor,
    hiOTAFormEditor,
    hiOTAEditorServices,
    hiOTAEditBuffer,
    hiOTAEditView,
    hiOTAEditActions,
    hiOTAActionServices,
    hiOTADebuggerServices,
    hiOTAMessageServices,
    hiNTAServices,
    hiZTOTAMessageServices,
    // The VCL objects.
    hiZTVCLServices,
    hiZTComponent,
    hiZTControl,
    hiZTWinControl,
    hiZTForm,
    hiZTApplication,
    hiZTMainMenu,
    hiZTMenuItem,
    hiZTImageList,
    hiZTBitmap,
    hiZTAction,
    hiZTHostInterfaceEnd
};

// True for the IDE version numbers of the generations.
constexpr bool ZTIsHostGeneration(int Generation)
{
    for (const TZTIDEGeneration& G : ZTIDEGenerations)
        if (G.IDEVersion == Generation)
            return true;
    return false;
}

// The identifier of Kind in Generation. An unknown generation or kind gives
// the null identifier, which no host answers.
constexpr GUID ZTHostIID(TZTHostInterface Kind, int Generation)
{
    if (Kind == hiOTAServices)
        return GUID{0xB75C0CE3, 0xEEA6, 0x11D1, {0x95, 0x04, 0x00, 0x60, 0x8C, 0xCB, 0xF1, 0x53}};
    if (Kind == hiZTOTAMessageServices)
        return GUID{0xAAAAAAAA, 0xD1F7, 0x48A0, {0x8B, 0xB0, 0xF4, 0x9C, 0xF6, 0x0F, 0xB8, 0x15}};
    if (!ZTIsHostGeneration(Generation) || Kind < hiBorlandIDEServices || Kind >= hiZTHostInterfaceEnd)
        return GUID{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
    const auto g = static_cast<uint8_t>(Generation);
    const auto k = static_cast<uint8_t>(Kind);
    return GUID{0x5A7D0000u | (static_cast<unsigned long>(k) << 8) | g, 0x1DE0, static_cast<unsigned short>(0x4C00 | g),
        {0x9A, 0x61, 0x3C, 0x2E, 0x5B, g, 0x7E, k}};
}

// The generation whose identifiers this module binds (default: BDS 10).
inline int ZTHostBoundGeneration = 16;

// Binds the identifiers of Generation for this module; false (and nothing
// changed) for a number that is no generation.
inline bool ZTBindHostGeneration(int Generation)
{
    if (!ZTIsHostGeneration(Generation))
        return false;
    ZTHostBoundGeneration = Generation;
    return true;
}

// The identifier of interface I (which names its entry as I::Kind) in the
// bound generation.
template <typename I>
inline GUID ZTIIDOf()
{
    return ZTHostIID(I::Kind, ZTHostBoundGeneration);
}
