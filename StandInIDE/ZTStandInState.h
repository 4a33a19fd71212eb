// The stand-in IDE's shared state: one host per process, reached by every
// object of the host through GState while the host runs.
#pragma once

#include "ZTStandInComponents.h"
#include "ZTStandInEditors.h"
#include "ZTStandInHost.h"
#include "ZTStandInServices.h"

#include <map>

// The host's state.
struct TZTStandInHost::TState {
    TZTStandInOptions Options;
    uint32_t Services = ssvAll;
    std::vector<std::string> Events;
    std::vector<TZTStandInMessage> Messages;
    std::map<int, int> QueryCounts;

    TZTIntf<ZTStandIn::TServicesObj> ServicesObj;
    TZTIntf<ZTStandIn::TZTMessagesObj> ZTMessages;
    TZTIntf<ZTStandIn::TApplicationObj> App;
    TZTIntf<ZTStandIn::TFormObj> AppBuilder, Inspector, DockSite;
    TZTIntf<ZTStandIn::TWinControlObj> DockPanel;
    TZTIntf<ZTStandIn::TMainMenuObj> MainMenu;
    HMENU MenuBar = nullptr;
    std::map<UINT, ZTStandIn::TMenuItemObj*> MenuCommands;
    TZTInspectorDock InspectorDock = TZTInspectorDock::Floating;

    std::vector<TZTIntf<ZTStandIn::TModuleObj>> Modules;
    ZTStandIn::TModuleObj* Current = nullptr;

    bool Debugging = false;
    bool AppActive = true;
    int Answer = 0;
    // With AnswerAfterMs set, every box is a real one that stays open that
    // long before its answer is clicked (a click can answer it earlier).
    unsigned AnswerAfterMs = 0;
    struct THeldBox {
        HWND Box;
        UINT_PTR Timer;
        int Answer;
    };
    std::vector<THeldBox> HeldBoxes;
    // The application's box being shown as a real one, until it activates.
    struct TAppBox {
        bool Pending = false;
        std::wstring Text, Caption;
        int32_t Flags = 0;
    } AppBox;
    int RequestsServed = 0;
    bool MouseSeen = false;
    POINT MouseTarget{0, 0};
    HHOOK CallWndRet = nullptr, Cbt = nullptr, Mouse = nullptr;
    // The handler that shows the debug output of the host's thread.
    PVOID DebugOutput = nullptr;
    DWORD HostThread = 0;
    bool Destroying = false;

    void Emit(const std::string& Line)
    {
        Events.push_back(Line);
        if (Options.Transcript)
            Options.Transcript(Line);
    }

    int DefaultAnswer(UINT Flags) const
    {
        if (Answer)
            return Answer;
        switch (Flags & MB_TYPEMASK) {
        case MB_ABORTRETRYIGNORE:
            return IDABORT;
        case MB_YESNOCANCEL:
        case MB_YESNO:
            return IDYES;
        case MB_RETRYCANCEL:
            return IDRETRY;
        case MB_CANCELTRYCONTINUE:
            return IDCANCEL;
        default:
            return IDOK;
        }
    }

    // The real menu bar of the main menu's tree, its commands in MenuCommands.
    HMENU BuildMenuBar();
    // Gives the main window a new real menu bar.
    void RebuildMenu();
    void BuildSubMenu(HMENU Menu, ZTStandIn::TMenuItemObj* Item, UINT& NextId);
    // A form whose window (of class ClassName, with the menu bar Menu) is
    // made now or at its first use.
    enum class TFormWindow { Now, OnFirstUse };
    ZTStandIn::TFormObj* MakeForm(const wchar_t* Name, const wchar_t* ClassName, const wchar_t* Title, int L, int T,
        int W, int H, TFormWindow When, HMENU Menu = nullptr);
    ZTStandIn::TMenuItemObj* FindPath(const std::wstring& Path) const;
};

namespace ZTStandIn {

// The running host's state, null when none runs.
extern TZTStandInHost::TState* GState;

// The form whose window Wnd is, or null.
TFormObj* FormOf(HWND Wnd);
// The window procedure of the forms.
LRESULT CALLBACK FormWndProc(HWND Wnd, UINT Msg, WPARAM WParam, LPARAM LParam);
// Counts and writes down the requests served (WM_COPYDATA) on the host's thread.
LRESULT CALLBACK CallWndRetHook(int Code, WPARAM WParam, LPARAM LParam);
// Answers every message box as it becomes active.
LRESULT CALLBACK CbtHook(int Code, WPARAM WParam, LPARAM LParam);
// Notes the arrival of the mouse move the host asked for.
LRESULT CALLBACK MouseHook(int Code, WPARAM WParam, LPARAM LParam);
// Writes the debug output of the host's thread to the transcript.
LONG CALLBACK DebugOutputHandler(EXCEPTION_POINTERS* Info);

} // namespace ZTStandIn
