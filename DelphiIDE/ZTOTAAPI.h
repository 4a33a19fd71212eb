// Editor navigation and the message view over the IDE host: class-level
// operations that find the modules, editors and views the IDE has open, open
// and show a source file the way a user would (a form file shows its
// designer, a unit its code), move the caret, and write message-view lines.
#pragma once

#include "ZTHostQuery.h"
#include "ZTTypes.h"

// The source extension ".pas": set when the plug-in loads (ZTOTAAPIStartup)
// and cleared when it unloads (ZTOTAAPIShutdown).
void ZTOTAAPIStartup();
void ZTOTAAPIShutdown();

// File kinds, by the file name's extension alone.
// The extension in lower case (locale rules) is ".dfm", ".nfm" or ".xfm".
bool IsFormFile(const TString& FileName);
// The extension is ".dpk", ASCII letter case disregarded.
bool IsPackageFile(const TString& FileName);
// The extension is ".dpr", ASCII letter case disregarded.
bool IsProjectFile(const TString& FileName);

// Stateless; never instantiated. "None" is an empty interface reference.
class TZTOTAAPI {
public:
    TZTOTAAPI() = delete;

    // Strict queries; an assertion failure when there are no IDE services.
    static TZTIntf<IOTAModuleServices> GetModuleServices();
    static TZTIntf<IOTAEditorServices> GetEditorServices();

    static TZTIntf<IOTAModule> GetCurrentModule();
    // The open module that owns FileName, or none (also without services).
    static TZTIntf<IOTAModule> GetFileModule(const TString& FileName);
    static int32_t GetOpenModuleCount();
    static TZTIntf<IOTAEditor> GetModuleFileEditor(IOTAModule* Module, int32_t EditorIndex);
    // The module's first source editor; with a FileName, the first whose file
    // name equals it (ASCII letter case disregarded).
    static TZTIntf<IOTASourceEditor> GetModuleSourceEditor(IOTAModule* Module, const TString& FileName);
    static TZTIntf<IOTAFormEditor> GetModuleFormEditor(IOTAModule* Module);
    // The first view of the module's source editor that offers edit actions.
    static TZTIntf<IOTAEditActions> GetModuleEditActions(IOTAModule* Module);
    // The source editor of the front-most buffer in the current module, else
    // the current module's first source editor.
    static TZTIntf<IOTASourceEditor> GetCurrentSourceEditor();
    static TZTIntf<IOTAEditBuffer> GetTopMostEditBuffer();
    // None when no module is open (the editor services are then not asked).
    static TZTIntf<IOTAEditView> GetTopMostEditView();

    // Puts the caret at EditPos (a line below 1 counts as 1) in EditView, or
    // in the top-most view when none is given, optionally centring that line
    // in the view; lets the application process its messages, then paints.
    static void GoToEditPos(const TOTAEditPos& EditPos, IOTAEditView* EditView, bool CenterInView);
    // A process is being debugged (false without debugger services).
    static bool IsDebuggerActive();
    // Asks the IDE to open FileName; false when it cannot.
    static bool OpenSourceFile(const TString& FileName);
    // Brings the editor of FileName to the front, opening the file first if
    // needed; a form file shows its module's form designer.
    static bool ShowSourceFile(const TString& FileName);
    // The IDE's main menu, or none.
    static TZTIntf<IZTMainMenu> GetIDEMainMenu();

    // Message view: arguments go to the host unchanged; nothing happens
    // without IDE services.
    static void AddTitleMessage(const TString& MessageStr);
    // File name and text in UTF-16 (a name as received, also in the 8-bit builds).
    static void AddToolMessage(const std::wstring& FileName, const std::wstring& MessageStr, const TString& PrefixStr,
        int32_t LineNumber, int32_t ColumnNumber);
#if !defined(ZT_UNICODE)
    static void AddToolMessage(const TString& FileName, const TString& MessageStr, const TString& PrefixStr,
        int32_t LineNumber, int32_t ColumnNumber);
#endif

private:
    friend struct TZTOTAAPIInternals;

    // FileName, or for a form file the ".pas" of the same name when that is
    // available (an existing file or open in the IDE).
    static TString GetSourceFileName(const TString& FileName);
    // An existing file (not a folder) or one open in the IDE.
    static bool IsFileAvailable(const TString& FileName);
    // An editor of the module that owns FileName carries that name.
    static bool IsFileOpen(const TString& FileName);
};
