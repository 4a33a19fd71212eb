// The stand-in IDE: a host of the host layer (Host/ZTHostIntf.h) that plays
// one IDE generation around a plug-in. Real top-level windows for the forms
// "AppBuilder" (main form, real main menu) and "PropertyInspector", the
// panel "DockBottomPanel", an editor model over real files, the message
// view, message boxes recorded and answered, and a transcript of every event
// (one line each; format in doc/STAND-IN-IDE.md).
//
// One host per process, on the thread that creates it. idehost.exe is built
// on it; test programs link it and drive it directly.
#pragma once

#include "ZTHostIntf.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Services the host can offer on its services object (bits).
enum TZTStandInService : uint32_t {
    ssvOTAServices = 1u << 0,
    ssvModules = 1u << 1, // IOTAModuleServices
    ssvEditors = 1u << 2, // IOTAEditorServices
    ssvActions = 1u << 3, // IOTAActionServices
    ssvDebugger = 1u << 4, // IOTADebuggerServices
    ssvMessages = 1u << 5, // IOTAMessageServices
    ssvNTA = 1u << 6, // INTAServices
    ssvVCL = 1u << 7, // IZTVCLServices
    ssvZTMessages = 1u << 8, // IZTOTAMessageServices
    ssvAll = 0x1FF
};

struct TZTStandInOptions {
    int Generation = 16; // IDE version number of the generation played (ZTIDEGenerations.h)
    int Rows = 40; // rows of every edit view
    int Cols = 80; // columns of every edit view
    uint32_t Services = ssvAll;
    // Forms ("AppBuilder", "PropertyInspector", "DockSite") left out of the
    // application's components: their windows exist, a search by name does
    // not find them.
    std::vector<std::wstring> UnlistedForms;
    // Receives each transcript line (UTF-8, no line end). Empty: no output.
    std::function<void(const std::string&)> Transcript;
    // The thread hooks that watch the host's thread: requests served, system
    // message boxes caught and answered, mouse moves delivered. Only the
    // start benchmark goes without them, to time the plug-in's own work (a
    // system message box would then wait for an answer that never comes).
    bool ThreadHooks = true;
};

// A message-view line as the host received it.
struct TZTStandInMessage {
    bool ZTService = false; // came through IZTOTAMessageServices
    bool Tool = false; // tool message (else title message)
    std::wstring FileName, Text, Prefix;
    int32_t Line = 0, Column = 0;
};

// The front editor as the user would see it.
struct TZTStandInFront {
    std::wstring FileName; // the editor in front (source or form)
    bool FormShown = false; // the form designer is in front
    int32_t Line = 0, Col = 0, TopLine = 0; // caret and top of the source view
};

// How the property inspector is placed.
enum class TZTInspectorDock { Floating, MainForm, DockSite };

class TZTStandInHost {
public:
    explicit TZTStandInHost(const TZTStandInOptions& Options);
    // Destroys the forms (their destroy notifications fire) and every object.
    ~TZTStandInHost();
    TZTStandInHost(const TZTStandInHost&) = delete;
    TZTStandInHost& operator=(const TZTStandInHost&) = delete;

    // The services object (no reference added).
    IBorlandIDEServices* Services() const;
    // Sets the exported global services reference (BorlandIDEServices) to
    // the services object (true) or to null (false). Set on construction,
    // cleared on destruction.
    void PublishServices(bool Publish);
    // Offers or withdraws services (TZTStandInService bits).
    void SetServices(uint32_t Services);
    uint32_t OfferedServices() const;
    // How often the services object was asked for Kind (offered or not).
    int QueryCount(TZTHostInterface Kind) const;

    int Generation() const;

    // Transcript lines so far (the same lines the sink received).
    const std::vector<std::string>& Events() const;
    void ClearEvents();
    // Writes a line to the transcript.
    void Event(const std::string& Line);
    // Message-view lines received.
    const std::vector<TZTStandInMessage>& Messages() const;

    // --- Editor model
    // Opens FileName as the IDE's "open" would: false when the file does not
    // exist. A unit opens with its form file (.dfm, .nfm, .xfm beside it); a
    // form file whose unit is beside it opens that unit's module.
    bool OpenFile(const std::wstring& FileName);
    // False without a source editor in front.
    bool Front(TZTStandInFront& Front) const;
    // File names of the open modules, in opening order.
    std::vector<std::wstring> ModuleFiles() const;
    // Moves the caret of the top view through the host layer (and the view
    // to it). False when no view is open.
    bool MoveCaret(int32_t Line, int16_t Col);

    // --- IDE state
    void SetDebugging(bool On);
    void SetAppActive(bool Active);
    bool AppActive() const;
    // Shows a form ("AppBuilder", "PropertyInspector") in its window state;
    // its show notification fires.
    bool ShowForm(const std::wstring& Name);
    // Writes the form's window state (WindowState), as the IDE's own code
    // would; a hidden form takes it when it is next shown.
    bool SetFormState(const std::wstring& Name, TZTWindowState State);
    // Makes the form the active window ("" or an unknown name: none is active).
    void ActivateForm(const std::wstring& Name);
    // The form's window, or null.
    HWND FormHandle(const std::wstring& Name) const;
    // The form object (no reference added), or null.
    IZTForm* Form(const std::wstring& Name) const;
    // Sets how many controls are docked into "DockBottomPanel".
    void SetDockedControls(int Count);
    void DockInspector(TZTInspectorDock Where);
    // The button every message box is answered with; 0: the first button of
    // the box's type (OK, Abort, Yes, Retry, Cancel). With AfterMs, every box
    // is a real one that stays open AfterMs milliseconds (its own modal loop
    // running) before the answer is clicked; a click can answer it earlier.
    void SetMessageBoxAnswer(int Answer, unsigned AfterMs = 0);

    // --- Menu
    // The top-level captions of the main menu, in order.
    std::vector<std::wstring> MenuCaptions() const;
    // Clicks the item at the caption path ("Tools|Options", '&' disregarded)
    // through the main window's real menu command. False when not found.
    bool ClickMenu(const std::wstring& Path);
    // Calls the item's click handler with an action of that caption and tag
    // as the sender, the way an IDE routes a click through an action.
    bool ClickMenuViaAction(const std::wstring& Path, const std::wstring& Caption, int32_t Tag);

    // --- Messages and input
    // Moves the mouse for real (SetCursorPos) and pumps until the move has
    // been delivered or 1000 ms have passed; true when it was delivered.
    bool MoveMouse(int X, int Y);
    // Processes the messages waiting now.
    void ProcessPending();
    // Pumps messages for Milliseconds.
    void Pump(unsigned Milliseconds);
    // Pumps until Count requests (WM_COPYDATA to a window of this thread) have
    // been served in total, or TimeoutMs passes; true when they were.
    bool PumpUntilRequests(int Count, unsigned TimeoutMs);
    int RequestsServed() const;

    // Writes the state to the transcript (lines starting with "dump").
    void Dump();

    struct TState;

private:
    std::unique_ptr<TState> FState;
};

// Quotes Text for the transcript: UTF-8 in double quotes; backslash, double
// quote and control characters escaped (\\, \", \n, \r, \t, \xHH).
std::string ZTStandInQuote(const std::wstring& Text);
std::string ZTStandInUtf8(const std::wstring& Text);
std::wstring ZTStandInWide(const std::string& Utf8);
