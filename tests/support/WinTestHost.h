// A small host of the host layer for tests: components, forms over real
// top-level (or child) windows, the application object and the services
// object, published as the program's BorlandIDEServices. Forms stay safe to
// call after their window is gone (reads give zero, writes do nothing).
#pragma once

#include "ZTHostObject.h"

#include <memory>
#include <string>
#include <vector>

class TWinTestHost;

// A component that is a windowed control, and a form unless created as a
// plain control. Objects live as long as the host; references only count.
class TWinTestControl final
    : public TZTHostObject<IZTForm, TZTInterfaces<IZTComponent, IZTControl, IZTWinControl, IZTForm>,
          TZTBoundIdentifiers, TZTHostLifetime::Kept> {
public:
    TWinTestControl(TWinTestHost& Host, std::wstring Name, bool IsForm);
    ~TWinTestControl();
    TWinTestControl(const TWinTestControl&) = delete;
    TWinTestControl& operator=(const TWinTestControl&) = delete;

    // IZTUnknown: a plain control is no form.
    HRESULT __stdcall QueryInterface(REFIID Iid, void** Result) override;
    // IZTComponent
    BSTR __stdcall GetName() override;
    void __stdcall SetName(const wchar_t* Name) override;
    BSTR __stdcall GetClassName() override;
    HRESULT __stdcall FindComponent(const wchar_t* Name, IZTComponent** Result) override;
    int32_t __stdcall GetComponentCount() override;
    HRESULT __stdcall GetComponent(int32_t Index, IZTComponent** Result) override;
    // IZTControl
    void __stdcall GetBoundsRect(RECT* Bounds) override;
    void __stdcall SetBoundsRect(const RECT* Bounds) override;
    int32_t __stdcall GetLeft() override;
    void __stdcall SetLeft(int32_t Value) override;
    int32_t __stdcall GetTop() override;
    void __stdcall SetTop(int32_t Value) override;
    int32_t __stdcall GetWidth() override;
    void __stdcall SetWidth(int32_t Value) override;
    int32_t __stdcall GetHeight() override;
    void __stdcall SetHeight(int32_t Value) override;
    HRESULT __stdcall GetParent(IZTWinControl** Result) override;
    BOOL __stdcall GetVisible() override;
    // IZTWinControl
    HWND __stdcall GetHandle() override;
    int32_t __stdcall GetControlCount() override;
    HRESULT __stdcall GetControl(int32_t Index, IZTControl** Result) override;
    // IZTForm
    TZTWindowState __stdcall GetWindowState() override;
    void __stdcall SetWindowState(TZTWindowState Value) override;
    BOOL __stdcall GetActive() override;
    void __stdcall BringToFront() override;
    void __stdcall GetOnShow(TZTNotifyEvent* Handler) override;
    void __stdcall SetOnShow(const TZTNotifyEvent* Handler) override;
    void __stdcall GetOnDestroy(TZTNotifyEvent* Handler) override;
    void __stdcall SetOnDestroy(const TZTNotifyEvent* Handler) override;
    HMONITOR __stdcall GetMonitor() override;

    // --- Test controls
    // Creates the window: top-level (popup, visible) at screen Bounds, or a
    // child of Parent at Bounds in its client coordinates.
    void CreateWindowAt(const RECT& Bounds, TWinTestControl* Parent = nullptr, bool Caption = false);
    // Shows the window, then calls the show handler with this form as sender.
    void Show();
    // Destroys the form as a class library does: the destroy handler is
    // called with this form as sender while the window still exists.
    void Destroy();
    // Adds an owned component (found by FindComponent).
    void Own(TWinTestControl* Component);
    void SetActive(bool Value) { FActive = Value; }
    void SetControlCount(int32_t Value) { FControlCount = Value; }
    void SetNoMonitor(bool Value) { FNoMonitor = Value; }
    // The window's screen rectangle (empty once gone).
    RECT ScreenRect() const;
    // Calls that reached the form after its window was gone.
    int CallsAfterDestroy() const { return FCallsAfterDestroy; }
    const std::wstring& Name() const { return FName; }
    // The window, null once gone (not counted as a call).
    HWND Window() const { return FHandle; }
    int BringToFrontCount() const { return FBringToFront; }

private:
    bool Gone();
    RECT ClientBounds();

    TWinTestHost& FHost;
    std::wstring FName;
    bool FIsForm;
    HWND FHandle = nullptr;
    TWinTestControl* FParent = nullptr;
    std::vector<TWinTestControl*> FComponents;
    TZTNotifyEvent FOnShow{};
    TZTNotifyEvent FOnDestroy{};
    bool FActive = false;
    bool FNoMonitor = false;
    bool FDestroyed = false;
    int32_t FControlCount = 0;
    int FCallsAfterDestroy = 0;
    int FBringToFront = 0;
};

// An error the plug-in handed to the application's error report.
struct TWinTestError {
    std::wstring ErrorClass, Message, SourcePath;
    int32_t Line;
};

// The application object, its class library services and the services
// object, published while the host lives.
class TWinTestHost {
public:
    TWinTestHost();
    ~TWinTestHost();
    TWinTestHost(const TWinTestHost&) = delete;
    TWinTestHost& operator=(const TWinTestHost&) = delete;

    // A new form (or plain windowed control) owned by the host; owned by the
    // application object (found through it) unless Owner is given.
    TWinTestControl* AddForm(const std::wstring& Name, TWinTestControl* Owner = nullptr, bool IsForm = true);
    void SetMainForm(TWinTestControl* Form) { FMainForm = Form; }
    TWinTestControl* MainForm() const { return FMainForm; }
    void SetActive(bool Value) { FActive = Value; }
    // Withdraws the class library services from the services object.
    void SetVCLOffered(bool Value) { FVCLOffered = Value; }
    const std::vector<TWinTestError>& Errors() const { return FErrors; }
    IZTApplication* Application();

    struct TImpl;

private:
    std::unique_ptr<TImpl> FImpl;
    std::vector<std::unique_ptr<TWinTestControl>> FForms;
    std::vector<TWinTestControl*> FAppComponents;
    TWinTestControl* FMainForm = nullptr;
    bool FActive = true;
    bool FVCLOffered = true;
    std::vector<TWinTestError> FErrors;
};

// A handler that counts its calls and keeps the last sender.
struct TWinTestHandler {
    int Calls = 0;
    IZTComponent* LastSender = nullptr;
    TZTNotifyEvent Event() { return TZTNotifyEvent{&Proc, this}; }
    static void __stdcall Proc(void* Data, IZTComponent* Sender)
    {
        auto* Self = static_cast<TWinTestHandler*>(Data);
        ++Self->Calls;
        Self->LastSender = Sender;
    }
};
