{ Stand-in for the IDE's form and application classes (adapter builds with
  Free Pascal outside the IDE), with the class library's visibility: the
  show and destroy events are protected in TCustomForm and published in
  TForm. A library that uses it shares the program's application object, as
  a package of the IDE would: the program exports its object's slot as
  StubApplicationSlot. What the mock IDE plays (the active form, its record
  of the calls) is visible only to a program compiled with ZT_MOCK_IDE; the
  fields stay in every build, so the layout is the same. Written for this
  project. }
unit Forms;

{$I ZTStubMode.inc}

interface

uses
  Windows, SysUtils, Classes, Controls;

type
  TWindowState = (wsNormal, wsMinimized, wsMaximized);

  TMonitor = class
  private
    FHandle: HMONITOR;
  public
    property Handle: HMONITOR read FHandle;
  end;

  TCustomForm = class;
  TApplication = class;

  TCustomForm = class(TWinControl)
  private
    FWindowState: TWindowState;
    FOnShow: TNotifyEvent;
    FOnDestroy: TNotifyEvent;
    FMonitor: TMonitor;
    procedure SetWindowState(Value: TWindowState);
    function GetActive: Boolean;
    function GetMonitor: TMonitor;
  protected
    property OnShow: TNotifyEvent read FOnShow write FOnShow;
    property OnDestroy: TNotifyEvent read FOnDestroy write FOnDestroy;
  public
    destructor Destroy; override;
    procedure BeforeDestruction; override;
    { Shows the form; its show notification fires. }
    procedure Show;
    procedure BringToFront;
    property WindowState: TWindowState read FWindowState write SetWindowState;
    property Active: Boolean read GetActive;
    property Monitor: TMonitor read GetMonitor;
  end;

  TForm = class(TCustomForm)
  published
    property OnShow;
    property OnDestroy;
  end;

  TMessageBoxEvent = function(const Text, Caption: string; Flags: Integer): Integer of object;
  TExceptionEvent = procedure(E: Exception) of object;
  TFormEvent = procedure(Form: TCustomForm; const What: string) of object;

  TApplication = class(TComponent)
  private
    FMainForm: TForm;
    FActive: Boolean;
    FActiveForm: TCustomForm;
    FOnMessageBox: TMessageBoxEvent;
    FOnShowException: TExceptionEvent;
    FOnProcessMessages: TNotifyEvent;
    FOnFormEvent: TFormEvent;
    function GetHandle: HWND;
  public
    procedure ProcessMessages;
    function MessageBox(Text, Caption: PChar; Flags: Longint): Integer;
    procedure ShowException(E: Exception);
    property Handle: HWND read GetHandle;
{$IFDEF ZT_MOCK_IDE}
    property MainForm: TForm read FMainForm write FMainForm;
    { What the program plays: whether it is active, the active form, and its
      record of the calls. }
    property Active: Boolean read FActive write FActive;
    property ActiveForm: TCustomForm read FActiveForm write FActiveForm;
    property OnMessageBox: TMessageBoxEvent read FOnMessageBox write FOnMessageBox;
    property OnShowException: TExceptionEvent read FOnShowException write FOnShowException;
    property OnProcessMessages: TNotifyEvent read FOnProcessMessages write FOnProcessMessages;
    property OnFormEvent: TFormEvent read FOnFormEvent write FOnFormEvent;
{$ELSE}
    property MainForm: TForm read FMainForm;
    property Active: Boolean read FActive;
{$ENDIF}
  end;

var
  Application: TApplication;
  { The program's application object, for the libraries it loads. }
  StubApplicationSlot: TApplication;

implementation

type
  PApplication = ^TApplication;

const
  MONITOR_DEFAULTTONEAREST = 2;

function MonitorFromWindow(Window: HWND; Flags: DWORD): HMONITOR; stdcall; external 'user32.dll';

destructor TCustomForm.Destroy;
begin
  FMonitor.Free;
  inherited Destroy;
end;

procedure TCustomForm.BeforeDestruction;
begin
  if Assigned(FOnDestroy) then
    FOnDestroy(Self);
  inherited BeforeDestruction;
end;

procedure TCustomForm.Show;
begin
  Visible := True;
  Handle;
  if Assigned(FOnShow) then
    FOnShow(Self);
end;

procedure TCustomForm.BringToFront;
begin
  if HandleAllocated then
    SetWindowPos(Handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE or SWP_NOSIZE or SWP_NOACTIVATE);
  if Assigned(Application.FOnFormEvent) then
    Application.FOnFormEvent(Self, 'front');
end;

procedure TCustomForm.SetWindowState(Value: TWindowState);
begin
  FWindowState := Value;
  if Assigned(Application.FOnFormEvent) then
    Application.FOnFormEvent(Self, 'state');
end;

function TCustomForm.GetActive: Boolean;
begin
  Result := Application.FActiveForm = Self;
end;

function TCustomForm.GetMonitor: TMonitor;
begin
  if FMonitor = nil then
    FMonitor := TMonitor.Create;
  FMonitor.FHandle := MonitorFromWindow(Handle, MONITOR_DEFAULTTONEAREST);
  Result := FMonitor;
end;

function TApplication.GetHandle: HWND;
begin
  if FMainForm <> nil then
    Result := FMainForm.Handle
  else
    Result := 0;
end;

procedure TApplication.ProcessMessages;
var
  Msg: TMsg;
begin
  if Assigned(FOnProcessMessages) then
    FOnProcessMessages(Self);
  while PeekMessageW(@Msg, 0, 0, 0, PM_REMOVE) do
  begin
    TranslateMessage(@Msg);
    DispatchMessageW(@Msg);
  end;
end;

function TApplication.MessageBox(Text, Caption: PChar; Flags: Longint): Integer;
begin
  if Assigned(FOnMessageBox) then
    Result := FOnMessageBox(Text, Caption, Flags)
  else
    Result := IDOK;
end;

procedure TApplication.ShowException(E: Exception);
begin
  if Assigned(FOnShowException) then
    FOnShowException(E);
end;

var
  Slot: PApplication;

initialization
  if IsLibrary then
  begin
    Slot := PApplication(GetProcAddress(GetModuleHandleW(nil), 'StubApplicationSlot'));
    if Slot <> nil then
      Application := Slot^;
  end
  else
  begin
    Application := TApplication.Create(nil);
    StubApplicationSlot := Application;
  end;
finalization
  if not IsLibrary then
    FreeAndNil(Application);
end.
