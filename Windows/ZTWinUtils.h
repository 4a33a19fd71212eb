// Module-file, folder, file-test and window functions of the foundation
// library. Every system call is made in the build's width.
#pragma once

#include "ZTTypes.h"

#include <windows.h>

#include <string>
#include <string_view>

// The module this code is linked into: the plug-in library in a deliverable,
// the program itself when the library is linked into one.
HINSTANCE ZTThisModule() noexcept;
// The system's text for error Code (FormatMessage), without the characters of
// DroppedAtEnd at its end (by default its line break); empty when the system
// has no text for it.
std::wstring ZTSystemErrorText(DWORD Code, std::wstring_view DroppedAtEnd = L"\r\n ");
// How long a window is given to answer a probe (WM_NULL) or a query, in ms.
constexpr UINT ZTProbeTimeout = 2000;

// Creates Folder and every missing folder above it, outermost first; stops
// at the first failure. True when the folder exists afterwards.
bool ForceFolders(const TString& Folder);
bool IsExistingFile(const TString& Name);
bool IsExistingFolder(const TString& Name);
// Name made full and canonical by the system (GetFullPathNameW, UTF-16 in
// every build): relative names against the current folder, "." and ".."
// resolved, "/" made "\\", trailing dots and blanks dropped. Empty when the
// system cannot make it full.
std::wstring ZTFullPathName(const std::wstring& Name);
// The name of the file that Name opens: ZTFullPathName, and a trailing
// "::$DATA" (any letter case) dropped, as the file system takes "F::$DATA"
// for the file F itself (its main data stream). Empty when the system cannot
// make it full.
std::wstring ZTOpenedFileName(const std::wstring& Name);
// The variable's value, or empty.
TString GetEnvVar(const TString& Name);
// The plug-in module's full file name in long form, computed once; a path
// of any length the system can name (32767 characters). The host program's
// name only when the system gives no name at all.
TString ModuleFileName();
// Recomputes the cached ModuleFileName for Instance.
void SetModuleInstance(HINSTANCE Instance);
// Writes "NAME: Text" with OutputDebugString, NAME being the plug-in
// module's file name without its folder and extension (e.g. "XRLIDEX3"):
// the reason of a failure that cannot be reported anywhere else, for a
// debugger or a debug-output viewer. Text is UTF-8. Never raises.
void ZTDebugOutput(const std::string& TextUtf8) noexcept;
// Start-up and shutdown of these utilities (long-path lookup, cache).
void ZTWinUtilsStartup();
void ZTWinUtilsShutdown();

// A task-modal message box that gives the active window, and the foreground
// when it was this process's, back afterwards. Returns the button chosen.
int TaskModalMessageBox(const TString& Caption, const TString& Text, UINT Flags);
// Probes Window with WM_NULL (ZTProbeTimeout); sends Msg only if it answered.
// Returns the receiver's answer, or 0.
LRESULT SendMessageIfResponding(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);
// Makes Window the foreground window, attaching input across threads.
bool ForceForegroundWindow(HWND Window);
// CreateWindowEx (extended style 0) that keeps the caller's FPU control word.
HWND CreateWindowKeepFPU(const TChar* ClassName, const TChar* WindowName, DWORD Style, int X, int Y, int Width,
    int Height, HWND Parent, HMENU Menu, HINSTANCE Instance, void* Param);
