// The plug-in's lifetime: the library start and shutdown, the wizard entry,
// and the install and uninstall procedures of the process-wide objects.
#pragma once

#include "ZTHostFirewall.h"
#include "ZTHostIntf.h"

#include <cstdint>

class TZTIDEConfig;

// The settings object: null outside an installation.
extern TZTIDEConfig* Config;

// The library start, in its fixed order: the singleton registry; the
// utilities' long-path lookup and the module's version information;
// AppName (and the editor navigation's source extension); the module file
// name for Instance; last the build's IDE version number (which also binds
// the host interface identifiers of that generation). Runs once; later calls
// do nothing.
void ZTLibraryStartup(HINSTANCE Instance, int32_t IDEVersion);
// The library shutdown, in the reverse order. The process-wide objects of an
// installation are not freed here (only TerminateWizard frees them).
void ZTLibraryShutdown();
bool ZTLibraryStarted();

// The body of INITWIZARD0001: TRUE when the plug-in installed itself. Errors
// propagate to the caller (the exported entry reports them to the host).
BOOL ZTWizardEntry(
    IBorlandIDEServices* Services, TZTWizardRegisterProc RegisterProc, TZTWizardTerminateProc* Terminate);

// Creates Config, StringTable and the plug-in object, then configures it. A
// failure part-way frees what was created, leaves every process-wide
// reference null and propagates.
void InstallDelphiIDE();
// Frees the plug-in object, StringTable and Config, in this order, clearing
// each reference before its object goes. Errors on the way are reported to
// the host and the rest is still freed.
void UninstallDelphiIDE();
// The terminate procedure handed to the IDE; never lets an error out.
void __stdcall TerminateWizard();
