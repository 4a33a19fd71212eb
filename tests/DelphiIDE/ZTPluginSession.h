// The plug-in libraries in the stand-in IDE, end to end: one session loads a
// private copy of a deliverable (so that its settings and translation files
// are the session's own), plays the IDE generation of that deliverable around
// it and drives it with the companion tool as a separate process.
#pragma once

#include "ZTChildProcess.h"
#include "ZTPluginLibrary.h"
#include "ZTStandInHost.h"
#include "ZTTempFolder.h"
#include "ZTTestFiles.h"
#include "ZTTestPaths.h"

#include <windows.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct TZTDeliverable {
    const char* Name; // "XRLIDEX3"
    int Generation; // its IDE version number
};

extern const TZTDeliverable ZTDeliverables[5];

// How gtest shows a deliverable.
inline void PrintTo(const TZTDeliverable& Deliverable, std::ostream* Out) { *Out << Deliverable.Name; }

// gtest parameter names: the deliverable's name.
struct TZTDeliverableName {
    template <class TInfo>
    std::string operator()(const TInfo& Info) const
    {
        return Info.param.Name;
    }
};

// The result of one run of the companion tool.
struct TZTToolRun {
    DWORD ExitCode = 0xFFFFFFFF;
    std::string Output;
    bool Finished = false;
};

class TZTPluginSession {
public:
    // Copies the deliverable into a fresh folder; Files are written beside
    // it first (name, UTF-8 content), e.g. the settings or translation file.
    // With SubFolders ("a\\b"), the copy lies that deep below the fresh
    // folder (the levels are made first).
    explicit TZTPluginSession(const TZTDeliverable& Deliverable,
        const std::vector<std::pair<std::wstring, std::string>>& Files = {}, int Rows = 40,
        const std::wstring& SubFolders = L"");
    // Terminates the plug-in if it is installed, then the host, then unloads.
    ~TZTPluginSession();
    TZTPluginSession(const TZTPluginSession&) = delete;
    TZTPluginSession& operator=(const TZTPluginSession&) = delete;

    TZTStandInHost& Host() { return *FHost; }
    // The folder of the copy.
    const std::wstring& Folder() const { return FPluginFolder; }
    std::wstring FileBeside(const std::wstring& Name) const { return FPluginFolder + L"\\" + Name; }

    // Calls INITWIZARD0001 with Services (the host's own by default).
    BOOL Enter();
    BOOL Enter(IBorlandIDEServices* Services);
    bool HasTerminate() const { return FPlugin.HasTerminate(); }
    // Calls the terminate procedure handed back, once.
    void Terminate();

    // Runs ide-notify.exe with Args (a command line tail) on this desktop,
    // serving the requests it sends meanwhile (the thread pumps messages
    // until the tool ends); its output and errors together.
    TZTToolRun RunTool(const std::wstring& Args, DWORD TimeoutMs = 30000);
    // The same for any program, in Folder (empty: this process's folder).
    TZTToolRun RunProgram(const std::wstring& Program, const std::wstring& Args, const std::wstring& Folder = {},
        DWORD TimeoutMs = 30000);

    // Transcript lines that begin with Prefix, since the last ClearEvents.
    std::vector<std::string> EventsStartingWith(const std::string& Prefix) const;
    // Top-level captions of the main menu, and the index of Caption (-1).
    std::vector<std::wstring> Menu() const { return FHost->MenuCaptions(); }
    int MenuIndex(const std::wstring& Caption) const;
    int MenuCount(const std::wstring& Caption) const;

private:
    std::unique_ptr<TZTStandInHost> FHost;
    TZTTempFolder FFolder{"plugin"};
    std::wstring FPluginFolder;
    TZTPluginLibrary FPlugin;
};

// The request listeners of the plug-in on this desktop.
int ZTListenerCount();
