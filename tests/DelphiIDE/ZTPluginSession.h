// The plug-in libraries in the stand-in IDE, end to end: one session loads a
// private copy of a deliverable (so that its settings and translation files
// are the session's own), plays the IDE generation of that deliverable around
// it and drives it with the companion tool as a separate process.
#pragma once

#include "ZTPluginLibrary.h"
#include "ZTStandInHost.h"

#include <windows.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct TZTDeliverable {
    const char* Name;   // "XRLIDEX3"
    int Generation;     // its IDE version number
};

extern const TZTDeliverable ZTDeliverables[5];

// How gtest shows a deliverable.
inline void PrintTo(const TZTDeliverable& Deliverable, std::ostream* Out) { *Out << Deliverable.Name; }

// gtest parameter names: the deliverable's name.
struct TZTDeliverableName {
    template <class TInfo>
    std::string operator()(const TInfo& Info) const { return Info.param.Name; }
};

// A file of the sample project (Windows path).
std::wstring ZTSampleFile(const std::wstring& Name);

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

    // Runs ide-notify.exe with Args on this desktop, serving the requests it
    // sends meanwhile (the thread pumps messages until the tool ends).
    TZTToolRun RunTool(const std::wstring& Args, DWORD TimeoutMs = 30000);
    // Starts the tool without waiting; Finish then serves and collects it.
    HANDLE StartTool(const std::wstring& Args, HANDLE& OutputRead);
    // The same for any program, in Folder (empty: this process's folder).
    HANDLE StartProgram(const std::wstring& Program, const std::wstring& Args, const std::wstring& Folder,
        HANDLE& OutputRead);
    TZTToolRun RunProgram(const std::wstring& Program, const std::wstring& Args, const std::wstring& Folder = {},
        DWORD TimeoutMs = 30000);
    TZTToolRun FinishTool(HANDLE Process, HANDLE OutputRead, DWORD TimeoutMs = 30000);

    // Transcript lines that begin with Prefix, since the last ClearEvents.
    std::vector<std::string> EventsStartingWith(const std::string& Prefix) const;
    // Top-level captions of the main menu, and the index of Caption (-1).
    std::vector<std::wstring> Menu() const { return FHost->MenuCaptions(); }
    int MenuIndex(const std::wstring& Caption) const;
    int MenuCount(const std::wstring& Caption) const;

private:
    std::unique_ptr<TZTStandInHost> FHost;
    std::wstring FFolder;
    std::wstring FPluginFolder;
    TZTPluginLibrary FPlugin;
};

// A file held open by another program that shares it with nobody (it cannot
// be read), until the object is destroyed.
class TZTLockedFile {
public:
    explicit TZTLockedFile(const std::wstring& Name)
        : FHandle(::CreateFileW(Name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~TZTLockedFile()
    {
        if (FHandle != INVALID_HANDLE_VALUE)
            ::CloseHandle(FHandle);
    }
    TZTLockedFile(const TZTLockedFile&) = delete;
    TZTLockedFile& operator=(const TZTLockedFile&) = delete;
    bool Locked() const { return FHandle != INVALID_HANDLE_VALUE; }

private:
    HANDLE FHandle;
};

// The request listeners of the plug-in on this desktop.
int ZTListenerCount();
// Reads a whole file (empty when missing); whether it exists.
bool ZTReadFile(const std::wstring& Name, std::string& Content);
void ZTWriteFile(const std::wstring& Name, const std::string& Content);
std::string ZTUtf8(const std::wstring& Text);
std::wstring ZTWide(const std::string& Utf8);
// The moves of a test to a desktop of its own, for the companion tool too.
void ZTUsePluginTestDesktop();
