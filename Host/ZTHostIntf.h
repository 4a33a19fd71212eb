// The host layer: the interfaces through which the plug-in reaches the IDE.
//
// COM-style: every interface has the IUnknown layout (IZTUnknown below:
// QueryInterface, AddRef, Release) and __stdcall methods, so a host built by any compiler can provide
// them. Conventions for every method below:
//  - Strings go in as const wchar_t* (null counts as empty) and come out as a
//    BSTR that the caller frees with SysFreeString (null counts as empty).
//  - An interface comes out through a last parameter T** Result that receives
//    one reference (the caller releases it). The method returns S_OK when it
//    gives an object, S_FALSE with *Result null when there is none ("none"),
//    and a failure code when it cannot do what was asked.
//  - Structures come out through pointers, never as return values (compilers
//    disagree on how a method returns a structure).
//  - No method lets a C++ exception out: a host reports failure by result.
//  - All calls come from the host's main (user-interface) thread.
// Each interface names its entry in the identifier table as Kind; its
// identifier in the bound generation is ZTIIDOf<I>() (ZTHostIIDs.h).
#pragma once

#include "ZTHostIIDs.h"

#include <oleauto.h>
#include <unknwn.h>
#include <windows.h>

#include <cstdint>

#define ZT_HOST_METHOD(Type) virtual Type __stdcall

// Ends an interface: its destructor is protected (objects go by Release).
#define ZT_HOST_INTERFACE_END(Name) \
protected:                          \
    ~Name() = default;

// Failure results of the host layer.
// The item is already in a menu (insert or add of an item with a parent).
constexpr HRESULT ZT_E_MENU_INSERTED_TWICE = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x0201);
// The item is not a child of the menu it was removed from.
constexpr HRESULT ZT_E_MENU_NOT_CHILD = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x0202);
// An index outside 0 to count - 1.
constexpr HRESULT ZT_E_INDEX = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x0203);
// A resource that is not in the module.
constexpr HRESULT ZT_E_RESOURCE_NOT_FOUND = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x0204);
// A bitmap the image list cannot take (empty, or of another size).
constexpr HRESULT ZT_E_INVALID_IMAGE = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x0205);

// ---------------------------------------------------------------------------
// The root interface: the IUnknown layout (same slots, same calling
// convention, IID_IUnknown for the object's identity). Nobody deletes an
// interface pointer, so the destructor is protected.
struct IZTUnknown {
    ZT_HOST_METHOD(HRESULT) QueryInterface(REFIID Iid, void** Result) = 0;
    ZT_HOST_METHOD(ULONG) AddRef() = 0;
    ZT_HOST_METHOD(ULONG) Release() = 0;
    ZT_HOST_INTERFACE_END(IZTUnknown)
};

// ---------------------------------------------------------------------------
// Shared types

#pragma pack(push, 1)
// An edit position: column, then line, both counted from 1 (6 bytes, no gap).
struct TOTAEditPos {
    int16_t Col;
    int32_t Line;
};
#pragma pack(pop)
static_assert(sizeof(TOTAEditPos) == 6, "TOTAEditPos is 6 bytes without gap");

struct IZTComponent;

// Code of a notification handler: Data is the bound object (the context),
// Sender the component that reports the event. Must not let an exception out.
typedef void(__stdcall* TZTNotifyProc)(void* Data, IZTComponent* Sender);

// A handler ("callback with context"): read, compared, replaced and called as
// a pair. An empty handler has no Code.
struct TZTNotifyEvent {
    TZTNotifyProc Code;
    void* Data;
};
static_assert(sizeof(TZTNotifyEvent) == 2 * sizeof(void*), "TZTNotifyEvent is code and data without gap");

inline bool operator==(const TZTNotifyEvent& A, const TZTNotifyEvent& B)
{
    return A.Code == B.Code && A.Data == B.Data;
}

inline bool operator!=(const TZTNotifyEvent& A, const TZTNotifyEvent& B) { return !(A == B); }

// True when Event has code to call.
inline bool ZTAssigned(const TZTNotifyEvent& Event) { return Event.Code != nullptr; }

// Calls Event with Sender when it has code.
inline void ZTCallNotify(const TZTNotifyEvent& Event, IZTComponent* Sender)
{
    if (Event.Code)
        Event.Code(Event.Data, Sender);
}

// Window state of a form.
enum TZTWindowState : int32_t { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };
static_assert(sizeof(TZTWindowState) == 4, "TZTWindowState is a 32-bit value");

// Menu shortcut encoding: a virtual key code plus the shift-state bits.
typedef uint16_t TZTShortCut;
static_assert(sizeof(TZTShortCut) == 2, "TZTShortCut is a 16-bit value");
constexpr TZTShortCut scShift = 0x2000;
constexpr TZTShortCut scCtrl = 0x4000;
constexpr TZTShortCut scAlt = 0x8000;

// The shift state of a shortcut.
enum TZTShiftFlag : uint8_t { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

// The shortcut of key code Key with the shift state Shift (TZTShiftFlag bits).
constexpr TZTShortCut ZTShortCut(uint16_t Key, uint8_t Shift)
{
    return static_cast<TZTShortCut>((Key & 0xFF) | ((Shift & ssShift) ? scShift : 0) | ((Shift & ssCtrl) ? scCtrl : 0) |
        ((Shift & ssAlt) ? scAlt : 0));
}

// ---------------------------------------------------------------------------
// The VCL objects

struct IZTWinControl;
struct IZTForm;
struct IZTMenuItem;
struct IZTImageList;
struct IZTBitmap;

// A component: named, of a class, owning further components.
struct IZTComponent : IZTUnknown {
    static constexpr TZTHostInterface Kind = hiZTComponent;
    // The component's name ("AppBuilder", "XRLIDEMenu"); empty when unnamed.
    ZT_HOST_METHOD(BSTR) GetName() = 0;
    ZT_HOST_METHOD(void) SetName(const wchar_t* Name) = 0;
    // The class name as the IDE's class library reports it ("TMenuItem").
    ZT_HOST_METHOD(BSTR) GetClassName() = 0;
    // The owned component of that name, ASCII letter case disregarded; S_FALSE
    // when there is none.
    ZT_HOST_METHOD(HRESULT) FindComponent(const wchar_t* Name, IZTComponent** Result) = 0;
    // The owned components, by index from 0.
    ZT_HOST_METHOD(int32_t) GetComponentCount() = 0;
    ZT_HOST_METHOD(HRESULT) GetComponent(int32_t Index, IZTComponent** Result) = 0;
    ZT_HOST_INTERFACE_END(IZTComponent)
};

// A control: a component with bounds, inside a windowed control or top-level.
struct IZTControl : IZTComponent {
    static constexpr TZTHostInterface Kind = hiZTControl;
    // Bounds in the parent's client coordinates (screen coordinates for a
    // top-level window).
    ZT_HOST_METHOD(void) GetBoundsRect(RECT* Bounds) = 0;
    ZT_HOST_METHOD(void) SetBoundsRect(const RECT* Bounds) = 0;
    ZT_HOST_METHOD(int32_t) GetLeft() = 0;
    ZT_HOST_METHOD(void) SetLeft(int32_t Value) = 0;
    ZT_HOST_METHOD(int32_t) GetTop() = 0;
    ZT_HOST_METHOD(void) SetTop(int32_t Value) = 0;
    ZT_HOST_METHOD(int32_t) GetWidth() = 0;
    ZT_HOST_METHOD(void) SetWidth(int32_t Value) = 0;
    ZT_HOST_METHOD(int32_t) GetHeight() = 0;
    ZT_HOST_METHOD(void) SetHeight(int32_t Value) = 0;
    // The windowed control that contains this one; S_FALSE for a top-level window.
    ZT_HOST_METHOD(HRESULT) GetParent(IZTWinControl** Result) = 0;
    ZT_HOST_METHOD(BOOL) GetVisible() = 0;
    ZT_HOST_INTERFACE_END(IZTControl)
};

// A windowed control: a control with a window, holding further controls.
struct IZTWinControl : IZTControl {
    static constexpr TZTHostInterface Kind = hiZTWinControl;
    // Its window.
    ZT_HOST_METHOD(HWND) GetHandle() = 0;
    // How many controls it holds (docked ones included), and each of them.
    ZT_HOST_METHOD(int32_t) GetControlCount() = 0;
    ZT_HOST_METHOD(HRESULT) GetControl(int32_t Index, IZTControl** Result) = 0;
    ZT_HOST_INTERFACE_END(IZTWinControl)
};

// A form: a top-level or docked window of the IDE.
struct IZTForm : IZTWinControl {
    static constexpr TZTHostInterface Kind = hiZTForm;
    ZT_HOST_METHOD(TZTWindowState) GetWindowState() = 0;
    ZT_HOST_METHOD(void) SetWindowState(TZTWindowState Value) = 0;
    // Whether this is the application's active form.
    ZT_HOST_METHOD(BOOL) GetActive() = 0;
    // Puts the form's window on top of the z-order.
    ZT_HOST_METHOD(void) BringToFront() = 0;
    // The show notification, called with the form as sender whenever it is shown.
    ZT_HOST_METHOD(void) GetOnShow(TZTNotifyEvent* Handler) = 0;
    ZT_HOST_METHOD(void) SetOnShow(const TZTNotifyEvent* Handler) = 0;
    // The destroy notification, called with the form as sender while it is destroyed.
    ZT_HOST_METHOD(void) GetOnDestroy(TZTNotifyEvent* Handler) = 0;
    ZT_HOST_METHOD(void) SetOnDestroy(const TZTNotifyEvent* Handler) = 0;
    // The monitor that holds the form (for GetMonitorInfoW).
    ZT_HOST_METHOD(HMONITOR) GetMonitor() = 0;
    ZT_HOST_INTERFACE_END(IZTForm)
};

// The application object of the IDE.
struct IZTApplication : IZTComponent {
    static constexpr TZTHostInterface Kind = hiZTApplication;
    // The IDE's main window.
    ZT_HOST_METHOD(HWND) GetHandle() = 0;
    // Whether the IDE is the active application.
    ZT_HOST_METHOD(BOOL) GetActive() = 0;
    // Processes the messages waiting in the queue, then returns.
    ZT_HOST_METHOD(void) ProcessMessages() = 0;
    // A modal message box owned by the main window; the button chosen (IDOK...).
    ZT_HOST_METHOD(int32_t) MessageBox(const wchar_t* Text, const wchar_t* Caption, int32_t Flags) = 0;
    // The main form; S_FALSE when there is none.
    ZT_HOST_METHOD(HRESULT) GetMainForm(IZTForm** Result) = 0;
    // The IDE's handler of unhandled errors: the plug-in reports here what
    // escaped one of its entry points. ErrorClass is the error's class name,
    // SourcePath and Line name an assertion failure's place (null and 0
    // otherwise).
    ZT_HOST_METHOD(void) HandleError(
        const wchar_t* ErrorClass, const wchar_t* Message, const wchar_t* SourcePath, int32_t Line) = 0;
    ZT_HOST_INTERFACE_END(IZTApplication)
};

// A menu item: caption, shortcut, image, click handler and child items.
struct IZTMenuItem : IZTComponent {
    static constexpr TZTHostInterface Kind = hiZTMenuItem;
    // The caption, with '&' marking the accelerator.
    ZT_HOST_METHOD(BSTR) GetCaption() = 0;
    ZT_HOST_METHOD(void) SetCaption(const wchar_t* Caption) = 0;
    ZT_HOST_METHOD(TZTShortCut) GetShortCut() = 0;
    ZT_HOST_METHOD(void) SetShortCut(TZTShortCut Value) = 0;
    ZT_HOST_METHOD(int32_t) GetTag() = 0;
    ZT_HOST_METHOD(void) SetTag(int32_t Value) = 0;
    // Index into the menu's image list; -1 for no image.
    ZT_HOST_METHOD(int32_t) GetImageIndex() = 0;
    ZT_HOST_METHOD(void) SetImageIndex(int32_t Value) = 0;
    // The click handler, called with the item as sender.
    ZT_HOST_METHOD(void) GetOnClick(TZTNotifyEvent* Handler) = 0;
    ZT_HOST_METHOD(void) SetOnClick(const TZTNotifyEvent* Handler) = 0;
    // Child items, by index from 0.
    ZT_HOST_METHOD(int32_t) GetCount() = 0;
    ZT_HOST_METHOD(HRESULT) GetItem(int32_t Index, IZTMenuItem** Result) = 0;
    // Appends Item; ZT_E_MENU_INSERTED_TWICE when it is in a menu already.
    ZT_HOST_METHOD(HRESULT) Add(IZTMenuItem* Item) = 0;
    // Inserts Item at Index (0 to count); ZT_E_INDEX, ZT_E_MENU_INSERTED_TWICE,
    // E_INVALIDARG for an item the host did not create.
    ZT_HOST_METHOD(HRESULT) Insert(int32_t Index, IZTMenuItem* Item) = 0;
    // Detaches Item without destroying it; ZT_E_MENU_NOT_CHILD when it is not a child.
    ZT_HOST_METHOD(HRESULT) Remove(IZTMenuItem* Item) = 0;
    // The child whose caption equals Caption with the '&' marks of both
    // disregarded (letter case too); S_FALSE when none.
    ZT_HOST_METHOD(HRESULT) Find(const wchar_t* Caption, IZTMenuItem** Result) = 0;
    // Position among the parent's children; -1 without a parent.
    ZT_HOST_METHOD(int32_t) GetMenuIndex() = 0;
    // The parent item; S_FALSE without one.
    ZT_HOST_METHOD(HRESULT) GetParent(IZTMenuItem** Result) = 0;
    // Acts as a click: calls the click handler with the item as sender.
    ZT_HOST_METHOD(void) Click() = 0;
    ZT_HOST_INTERFACE_END(IZTMenuItem)
};

// The IDE's main menu.
struct IZTMainMenu : IZTComponent {
    static constexpr TZTHostInterface Kind = hiZTMainMenu;
    // The root item whose children are the top-level menus (TMainMenu.Items).
    ZT_HOST_METHOD(HRESULT) GetItems(IZTMenuItem** Result) = 0;
    // The image list of the menu; S_FALSE when it has none.
    ZT_HOST_METHOD(HRESULT) GetImages(IZTImageList** Result) = 0;
    ZT_HOST_INTERFACE_END(IZTMainMenu)
};

// A bitmap object.
struct IZTBitmap : IZTUnknown {
    static constexpr TZTHostInterface Kind = hiZTBitmap;
    // Loads the bitmap resource Name of module Instance; ZT_E_RESOURCE_NOT_FOUND
    // when it is not there.
    ZT_HOST_METHOD(HRESULT) LoadFromResourceName(HINSTANCE Instance, const wchar_t* Name) = 0;
    ZT_HOST_METHOD(int32_t) GetWidth() = 0;
    ZT_HOST_METHOD(int32_t) GetHeight() = 0;
    ZT_HOST_INTERFACE_END(IZTBitmap)
};

// An image list.
struct IZTImageList : IZTComponent {
    static constexpr TZTHostInterface Kind = hiZTImageList;
    ZT_HOST_METHOD(BOOL) GetMasked() = 0;
    ZT_HOST_METHOD(void) SetMasked(BOOL Value) = 0;
    // Adds Bitmap with TransparentColor as the mask colour; *Index receives
    // the new image's index. ZT_E_INVALID_IMAGE when the bitmap does not fit.
    ZT_HOST_METHOD(HRESULT) AddMasked(IZTBitmap* Bitmap, COLORREF TransparentColor, int32_t* Index) = 0;
    ZT_HOST_METHOD(int32_t) GetCount() = 0;
    ZT_HOST_INTERFACE_END(IZTImageList)
};

// An action (TCustomAction) that a menu click can be routed through.
struct IZTAction : IZTComponent {
    static constexpr TZTHostInterface Kind = hiZTAction;
    ZT_HOST_METHOD(BSTR) GetCaption() = 0;
    ZT_HOST_METHOD(void) SetCaption(const wchar_t* Caption) = 0;
    ZT_HOST_METHOD(int32_t) GetTag() = 0;
    ZT_HOST_METHOD(void) SetTag(int32_t Value) = 0;
    ZT_HOST_INTERFACE_END(IZTAction)
};

// The IDE's class library as a service of the services object: the
// application object and the objects a plug-in creates itself.
struct IZTVCLServices : IZTUnknown {
    static constexpr TZTHostInterface Kind = hiZTVCLServices;
    // The application object.
    ZT_HOST_METHOD(HRESULT) GetApplication(IZTApplication** Result) = 0;
    // A new menu item without an owner; it lives while references to it do
    // (a parent item holds one for each child).
    ZT_HOST_METHOD(HRESULT) CreateMenuItem(IZTMenuItem** Result) = 0;
    // A new, empty bitmap object.
    ZT_HOST_METHOD(HRESULT) CreateBitmap(IZTBitmap** Result) = 0;
    ZT_HOST_INTERFACE_END(IZTVCLServices)
};

// ---------------------------------------------------------------------------
// The Open Tools API

struct IOTAModule;
struct IOTAEditor;
struct IOTAEditView;
struct IOTAEditBuffer;

// The services object (BorlandIDEServices): every service below is reached
// by QueryInterface on it.
struct IBorlandIDEServices : IZTUnknown {
    static constexpr TZTHostInterface Kind = hiBorlandIDEServices;
    ZT_HOST_INTERFACE_END(IBorlandIDEServices)
};

// The IDE's general services; the wizard entry checks only its presence.
struct IOTAServices : IZTUnknown {
    static constexpr TZTHostInterface Kind = hiOTAServices;
    ZT_HOST_INTERFACE_END(IOTAServices)
};

// Open modules.
struct IOTAModuleServices : IZTUnknown {
    static constexpr TZTHostInterface Kind = hiOTAModuleServices;
    // The active module; S_FALSE when none is open.
    ZT_HOST_METHOD(HRESULT) CurrentModule(IOTAModule** Result) = 0;
    // The open module that owns FileName (any of its files, ASCII letter case
    // disregarded); S_FALSE when none does.
    ZT_HOST_METHOD(HRESULT) FindModule(const wchar_t* FileName, IOTAModule** Result) = 0;
    ZT_HOST_METHOD(int32_t) GetModuleCount() = 0;
    // The open modules, by index from 0.
    ZT_HOST_METHOD(HRESULT) GetModule(int32_t Index, IOTAModule** Result) = 0;
    ZT_HOST_INTERFACE_END(IOTAModuleServices)
};

// An open module: its editors, source first, then the form.
struct IOTAModule : IZTUnknown {
    static constexpr TZTHostInterface Kind = hiOTAModule;
    // The module's main file name.
    ZT_HOST_METHOD(BSTR) GetFileName() = 0;
    ZT_HOST_METHOD(int32_t) GetModuleFileCount() = 0;
    // The editor with that index (from 0).
    ZT_HOST_METHOD(HRESULT) GetModuleFileEditor(int32_t Index, IOTAEditor** Result) = 0;
    ZT_HOST_INTERFACE_END(IOTAModule)
};

// An editor of one file of a module.
struct IOTAEditor : IZTUnknown {
    static constexpr TZTHostInterface Kind = hiOTAEditor;
    ZT_HOST_METHOD(BSTR) GetFileName() = 0;
    // Brings this editor to the front.
    ZT_HOST_METHOD(void) Show() = 0;
    ZT_HOST_INTERFACE_END(IOTAEditor)
};

// The text editor of a module (type query on an editor).
struct IOTASourceEditor : IOTAEditor {
    static constexpr TZTHostInterface Kind = hiOTASourceEditor;
    ZT_HOST_METHOD(int32_t) GetEditViewCount() = 0;
    ZT_HOST_METHOD(HRESULT) GetEditView(int32_t Index, IOTAEditView** Result) = 0;
    ZT_HOST_INTERFACE_END(IOTASourceEditor)
};

// The form designer of a module (type query on an editor).
struct IOTAFormEditor : IOTAEditor {
    static constexpr TZTHostInterface Kind = hiOTAFormEditor;
    ZT_HOST_INTERFACE_END(IOTAFormEditor)
};

// An edit buffer: a source editor with a file name.
struct IOTAEditBuffer : IOTASourceEditor {
    static constexpr TZTHostInterface Kind = hiOTAEditBuffer;
    ZT_HOST_INTERFACE_END(IOTAEditBuffer)
};

// A view of an edit buffer: caret and scroll position.
struct IOTAEditView : IZTUnknown {
    static constexpr TZTHostInterface Kind = hiOTAEditView;
    ZT_HOST_METHOD(void) GetCursorPos(TOTAEditPos* Pos) = 0;
    ZT_HOST_METHOD(void) SetCursorPos(const TOTAEditPos* Pos) = 0;
    // Scrolls just enough to bring the caret into the view.
    ZT_HOST_METHOD(void) MoveViewToCursor() = 0;
    // Moves the caret into the view if it lies outside.
    ZT_HOST_METHOD(void) MoveCursorToView() = 0;
    // Columns and rows shown.
    ZT_HOST_METHOD(void) GetViewSize(int32_t* Cols, int32_t* Rows) = 0;
    // The position shown at the view's top left.
    ZT_HOST_METHOD(void) GetTopPos(TOTAEditPos* Pos) = 0;
    ZT_HOST_METHOD(void) SetTopPos(const TOTAEditPos* Pos) = 0;
    // Redraws the view.
    ZT_HOST_METHOD(void) Paint() = 0;
    // The buffer shown.
    ZT_HOST_METHOD(HRESULT) GetBuffer(IOTAEditBuffer** Result) = 0;
    ZT_HOST_INTERFACE_END(IOTAEditView)
};

// Editor actions (type query on an edit view).
struct IOTAEditActions : IZTUnknown {
    static constexpr TZTHostInterface Kind = hiOTAEditActions;
    // Toggles between the module's source and its form designer.
    ZT_HOST_METHOD(void) SwapSourceFormView() = 0;
    ZT_HOST_INTERFACE_END(IOTAEditActions)
};

// The front-most editor.
struct IOTAEditorServices : IZTUnknown {
    static constexpr TZTHostInterface Kind = hiOTAEditorServices;
    ZT_HOST_METHOD(HRESULT) GetTopBuffer(IOTAEditBuffer** Result) = 0;
    ZT_HOST_METHOD(HRESULT) GetTopView(IOTAEditView** Result) = 0;
    ZT_HOST_INTERFACE_END(IOTAEditorServices)
};

// IDE actions.
struct IOTAActionServices : IZTUnknown {
    static constexpr TZTHostInterface Kind = hiOTAActionServices;
    // Opens FileName in the editor; TRUE when the IDE opened it.
    ZT_HOST_METHOD(BOOL) OpenFile(const wchar_t* FileName) = 0;
    ZT_HOST_INTERFACE_END(IOTAActionServices)
};

// The debugger.
struct IOTADebuggerServices : IZTUnknown {
    static constexpr TZTHostInterface Kind = hiOTADebuggerServices;
    // Number of processes being debugged.
    ZT_HOST_METHOD(int32_t) GetProcessCount() = 0;
    ZT_HOST_INTERFACE_END(IOTADebuggerServices)
};

// The IDE's message view.
struct IOTAMessageServices : IZTUnknown {
    static constexpr TZTHostInterface Kind = hiOTAMessageServices;
    // Adds a title line.
    ZT_HOST_METHOD(void) AddTitleMessage(const wchar_t* MessageStr) = 0;
    // Adds a tool message for a file position; the host decides how it shows
    // the values (they come unchecked).
    ZT_HOST_METHOD(void) AddToolMessage(const wchar_t* FileName, const wchar_t* MessageStr, const wchar_t* PrefixStr,
        int32_t LineNumber, int32_t ColumnNumber) = 0;
    ZT_HOST_INTERFACE_END(IOTAMessageServices)
};

// The IDE's native services.
struct INTAServices : IZTUnknown {
    static constexpr TZTHostInterface Kind = hiNTAServices;
    // The IDE's main menu.
    ZT_HOST_METHOD(HRESULT) GetMainMenu(IZTMainMenu** Result) = 0;
    ZT_HOST_INTERFACE_END(INTAServices)
};

// The message view of a program that hosts the plug-in in place of the IDE
// (same identifier in every generation). The IDE itself does not offer it.
struct IZTOTAMessageServices : IZTUnknown {
    static constexpr TZTHostInterface Kind = hiZTOTAMessageServices;
    ZT_HOST_METHOD(void) AddTitleMessage(const wchar_t* MessageStr) = 0;
    ZT_HOST_METHOD(void) AddToolMessage(const wchar_t* FileName, const wchar_t* MessageStr, const wchar_t* PrefixStr,
        int32_t LineNumber, int32_t ColumnNumber) = 0;
    ZT_HOST_INTERFACE_END(IZTOTAMessageServices)
};

// ---------------------------------------------------------------------------
// The wizard entry

// Registration procedure the IDE passes to the entry (not used by the plug-in).
typedef BOOL(__stdcall* TZTWizardRegisterProc)(IZTUnknown* Wizard);
// The procedure the plug-in hands back; the IDE calls it before unloading.
typedef void(__stdcall* TZTWizardTerminateProc)();
// INITWIZARD0001(Services, RegisterProc, Terminate): exported by name and at
// ordinal 1; TRUE when the plug-in installed itself.
typedef BOOL(__stdcall* TZTWizardInitProc)(
    IBorlandIDEServices* Services, TZTWizardRegisterProc RegisterProc, TZTWizardTerminateProc* Terminate);

// The name of the variable the host program exports for the plug-in to read:
// the IDE's global services reference, of type IBorlandIDEServices*.
#define ZT_BORLAND_IDE_SERVICES_EXPORT "BorlandIDEServices"
// The name of the function a loader module exports when it calls the entry
// from inside an IDE whose program exports no such variable: it gives the
// loader's global services reference (no reference added).
#define ZT_HOST_SERVICES_FUNCTION_EXPORT "ZTHostServices"
typedef IBorlandIDEServices*(__stdcall* TZTHostServicesProc)();

// Every interface is its table pointer alone: no data of its own crosses the
// boundary, and the host and the plug-in agree on the object's start.
static_assert(sizeof(IZTUnknown) == sizeof(void*));
static_assert(sizeof(IZTComponent) == sizeof(void*));
static_assert(sizeof(IZTControl) == sizeof(void*));
static_assert(sizeof(IZTWinControl) == sizeof(void*));
static_assert(sizeof(IZTForm) == sizeof(void*));
static_assert(sizeof(IZTApplication) == sizeof(void*));
static_assert(sizeof(IZTMenuItem) == sizeof(void*));
static_assert(sizeof(IZTMainMenu) == sizeof(void*));
static_assert(sizeof(IZTBitmap) == sizeof(void*));
static_assert(sizeof(IZTImageList) == sizeof(void*));
static_assert(sizeof(IZTAction) == sizeof(void*));
static_assert(sizeof(IZTVCLServices) == sizeof(void*));
static_assert(sizeof(IBorlandIDEServices) == sizeof(void*));
static_assert(sizeof(IOTAServices) == sizeof(void*));
static_assert(sizeof(IOTAModuleServices) == sizeof(void*));
static_assert(sizeof(IOTAModule) == sizeof(void*));
static_assert(sizeof(IOTAEditor) == sizeof(void*));
static_assert(sizeof(IOTASourceEditor) == sizeof(void*));
static_assert(sizeof(IOTAFormEditor) == sizeof(void*));
static_assert(sizeof(IOTAEditBuffer) == sizeof(void*));
static_assert(sizeof(IOTAEditView) == sizeof(void*));
static_assert(sizeof(IOTAEditActions) == sizeof(void*));
static_assert(sizeof(IOTAEditorServices) == sizeof(void*));
static_assert(sizeof(IOTAActionServices) == sizeof(void*));
static_assert(sizeof(IOTADebuggerServices) == sizeof(void*));
static_assert(sizeof(IOTAMessageServices) == sizeof(void*));
static_assert(sizeof(INTAServices) == sizeof(void*));
static_assert(sizeof(IZTOTAMessageServices) == sizeof(void*));
