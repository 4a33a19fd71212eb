// A plug-in library as the IDE holds it: loaded, entered once or more
// through its wizard entry (INITWIZARD0001), terminated once through the
// procedure the entry handed back, unloaded. idehost.exe and the test
// sessions hold their plug-ins by it.
//
// The steps are the caller's to order: the IDE terminates the plug-in, then
// destroys its forms (their destroy notifications still reach the loaded
// library), then unloads it. The destructor terminates and unloads whatever
// the caller left.
#pragma once

#include "ZTHostIntf.h"

#include <string>

class TZTPluginLibrary {
public:
    TZTPluginLibrary() = default;
    ~TZTPluginLibrary();
    TZTPluginLibrary(const TZTPluginLibrary&) = delete;
    TZTPluginLibrary& operator=(const TZTPluginLibrary&) = delete;

    // Loads the library File and finds its entry; false when it cannot be
    // loaded (LoadError gives the system's error code).
    bool Load(const std::wstring& File);
    bool Loaded() const { return FModule != nullptr; }
    DWORD LoadError() const { return FLoadError; }
    // The library exports the wizard entry.
    bool HasEntry() const { return FEntry != nullptr; }

    // Calls the wizard entry with Services and Register; FALSE without one.
    // A terminate procedure handed back replaces the one held; an entry that
    // hands none back leaves it.
    BOOL Enter(IBorlandIDEServices* Services, TZTWizardRegisterProc Register);
    bool HasTerminate() const { return FTerminate != nullptr; }
    // Calls the terminate procedure held, once; nothing when none is held.
    void Terminate();

    // Frees the library (after Terminate and the forms' destruction).
    void Unload();

private:
    HMODULE FModule = nullptr;
    DWORD FLoadError = 0;
    TZTWizardInitProc FEntry = nullptr;
    TZTWizardTerminateProc FTerminate = nullptr;
};
