{ The forms part of the component host: controls, windowed controls, forms
  (with their show and destroy notifications) and the application object. }
unit ZTAdapterForms;

{$I ZTIDEGeneration.inc}

interface

uses
  Windows, SysUtils, Classes, Controls, Forms, ZTHostIntf, ZTAdapterHostBase, ZTAdapterComponentBase;

type
  { A form's show and destroy events, which the class library keeps
    protected in TCustomForm (only TForm publishes them): reached through
    this descendant, they are the same fields for any form class of the IDE. }
  TZTFormEvents = class(TCustomForm);

  TZTFormsPart = class(TZTComponentHostBase, IHostControl, IHostWinControl, IHostForm, IHostApplication)
  private
    function Control: TControl;
    function WinControl: TWinControl;
    function Form: TCustomForm;
    function FormEvents: TZTFormEvents;
    function App: TApplication;
  protected
    function ValueOf(Which: TZTValue): LongInt; override;
    procedure StoreValue(Which: TZTValue; Value: LongInt); override;
    function ListCount(Relation: TZTRelation): LongInt; override;
    function Related(Relation: TZTRelation; Index: LongInt; Name: PWideChar): TComponent; override;
    procedure Run(Command: TZTCommand); override;
    function Event(Kind: TZTEventKind): TNotifyEvent; override;
    procedure SetEvent(Kind: TZTEventKind; const Value: TNotifyEvent); override;
    { IHostControl }
    procedure GetBoundsRect(Bounds: PRect); stdcall;
    procedure SetBoundsRect(Bounds: PRect); stdcall;
    function GetLeft: LongInt; stdcall;
    procedure SetLeft(Value: LongInt); stdcall;
    function GetTop: LongInt; stdcall;
    procedure SetTop(Value: LongInt); stdcall;
    function GetWidth: LongInt; stdcall;
    procedure SetWidth(Value: LongInt); stdcall;
    function GetHeight: LongInt; stdcall;
    procedure SetHeight(Value: LongInt); stdcall;
    function ControlGetParent(out Obj: IHostWinControl): HResult; stdcall;
    function IHostControl.GetParent = ControlGetParent;
    function IHostWinControl.GetParent = ControlGetParent;
    function IHostForm.GetParent = ControlGetParent;
    function GetVisible: LongBool; stdcall;
    { IHostWinControl }
    function ControlGetHandle: HWND; stdcall;
    function IHostWinControl.GetHandle = ControlGetHandle;
    function IHostForm.GetHandle = ControlGetHandle;
    function GetControlCount: LongInt; stdcall;
    function GetControl(Index: LongInt; out Obj: IHostControl): HResult; stdcall;
    { IHostForm }
    function GetWindowState: LongInt; stdcall;
    procedure SetWindowState(Value: LongInt); stdcall;
    function FormGetActive: LongBool; stdcall;
    function IHostForm.GetActive = FormGetActive;
    procedure BringToFront; stdcall;
    procedure GetOnShow(Handler: PHostNotifyEvent); stdcall;
    procedure SetOnShow(Handler: PHostNotifyEvent); stdcall;
    procedure GetOnDestroy(Handler: PHostNotifyEvent); stdcall;
    procedure SetOnDestroy(Handler: PHostNotifyEvent); stdcall;
    function GetMonitor: THandle; stdcall;
    { IHostApplication }
    function AppGetHandle: HWND; stdcall;
    function IHostApplication.GetHandle = AppGetHandle;
    function AppGetActive: LongBool; stdcall;
    function IHostApplication.GetActive = AppGetActive;
    procedure ProcessMessages; stdcall;
    function MessageBox(Text, Caption: PWideChar; Flags: LongInt): LongInt; stdcall;
    function GetMainForm(out Obj: IHostForm): HResult; stdcall;
    procedure HandleError(ErrorClass, Message, SourcePath: PWideChar; Line: LongInt); stdcall;
  end;

implementation

function TZTFormsPart.Control: TControl;
begin
  Result := TControl(FComponent);
end;

function TZTFormsPart.WinControl: TWinControl;
begin
  Result := TWinControl(FComponent);
end;

function TZTFormsPart.Form: TCustomForm;
begin
  Result := TCustomForm(FComponent);
end;

function TZTFormsPart.FormEvents: TZTFormEvents;
begin
  Result := TZTFormEvents(FComponent);
end;

function TZTFormsPart.App: TApplication;
begin
  Result := TApplication(FComponent);
end;

function TZTFormsPart.ValueOf(Which: TZTValue): LongInt;
begin
  case Which of
    zvLeft: Result := Control.Left;
    zvTop: Result := Control.Top;
    zvWidth: Result := Control.Width;
    zvHeight: Result := Control.Height;
    zvVisible: Result := Ord(Control.Visible);
    zvWinHandle: Result := LongInt(WinControl.Handle);
    zvControlCount: Result := WinControl.ControlCount;
    zvWindowState: Result := Ord(Form.WindowState);
    zvFormActive: Result := Ord(Form.Active);
    zvMonitor: Result := LongInt(Form.Monitor.Handle);
    zvAppHandle: Result := LongInt(App.Handle);
    zvAppActive: Result := Ord(App.Active);
  else
    Result := inherited ValueOf(Which);
  end;
end;

procedure TZTFormsPart.StoreValue(Which: TZTValue; Value: LongInt);
begin
  case Which of
    zvLeft: Control.Left := Value;
    zvTop: Control.Top := Value;
    zvWidth: Control.Width := Value;
    zvHeight: Control.Height := Value;
    zvWindowState:
      if (Value >= Ord(Low(TWindowState))) and (Value <= Ord(High(TWindowState))) then
        Form.WindowState := TWindowState(Value);
  else
    inherited StoreValue(Which, Value);
  end;
end;

function TZTFormsPart.ListCount(Relation: TZTRelation): LongInt;
begin
  if Relation = zrControl then
    Result := WinControl.ControlCount
  else
    Result := inherited ListCount(Relation);
end;

function TZTFormsPart.Related(Relation: TZTRelation; Index: LongInt; Name: PWideChar): TComponent;
begin
  case Relation of
    zrParent: Result := Control.Parent;
    zrControl: Result := WinControl.Controls[Index];
    zrMainForm: Result := App.MainForm;
  else
    Result := inherited Related(Relation, Index, Name);
  end;
end;

procedure TZTFormsPart.Run(Command: TZTCommand);
begin
  case Command of
    zcBringToFront: Form.BringToFront;
    zcProcessMessages: App.ProcessMessages;
  else
    inherited Run(Command);
  end;
end;

function TZTFormsPart.Event(Kind: TZTEventKind): TNotifyEvent;
begin
  case Kind of
    ekShow: Result := FormEvents.OnShow;
    ekDestroy: Result := FormEvents.OnDestroy;
  else
    Result := inherited Event(Kind);
  end;
end;

procedure TZTFormsPart.SetEvent(Kind: TZTEventKind; const Value: TNotifyEvent);
begin
  case Kind of
    ekShow: FormEvents.OnShow := Value;
    ekDestroy: FormEvents.OnDestroy := Value;
  else
    inherited SetEvent(Kind, Value);
  end;
end;

procedure TZTFormsPart.GetBoundsRect(Bounds: PRect);
begin
  try
    Bounds^ := Control.BoundsRect;
  except
    FillChar(Bounds^, SizeOf(TRect), 0);
  end;
end;

procedure TZTFormsPart.SetBoundsRect(Bounds: PRect);
begin
  try
    Control.BoundsRect := Bounds^;
  except
  end;
end;

function TZTFormsPart.GetLeft: LongInt;
begin
  Result := ReadValue(zvLeft);
end;

procedure TZTFormsPart.SetLeft(Value: LongInt);
begin
  WriteValue(zvLeft, Value);
end;

function TZTFormsPart.GetTop: LongInt;
begin
  Result := ReadValue(zvTop);
end;

procedure TZTFormsPart.SetTop(Value: LongInt);
begin
  WriteValue(zvTop, Value);
end;

function TZTFormsPart.GetWidth: LongInt;
begin
  Result := ReadValue(zvWidth);
end;

procedure TZTFormsPart.SetWidth(Value: LongInt);
begin
  WriteValue(zvWidth, Value);
end;

function TZTFormsPart.GetHeight: LongInt;
begin
  Result := ReadValue(zvHeight);
end;

procedure TZTFormsPart.SetHeight(Value: LongInt);
begin
  WriteValue(zvHeight, Value);
end;

function TZTFormsPart.ControlGetParent(out Obj: IHostWinControl): HResult;
begin
  Result := GiveRelated(zrParent, Obj);
end;

function TZTFormsPart.GetVisible: LongBool;
begin
  Result := ReadValue(zvVisible) <> 0;
end;

function TZTFormsPart.ControlGetHandle: HWND;
begin
  Result := HWND(ReadValue(zvWinHandle));
end;

function TZTFormsPart.GetControlCount: LongInt;
begin
  Result := ReadValue(zvControlCount);
end;

function TZTFormsPart.GetControl(Index: LongInt; out Obj: IHostControl): HResult;
begin
  Result := GiveRelated(zrControl, Obj, Index);
end;

function TZTFormsPart.GetWindowState: LongInt;
begin
  Result := ReadValue(zvWindowState);
end;

procedure TZTFormsPart.SetWindowState(Value: LongInt);
begin
  WriteValue(zvWindowState, Value);
end;

function TZTFormsPart.FormGetActive: LongBool;
begin
  Result := ReadValue(zvFormActive) <> 0;
end;

procedure TZTFormsPart.BringToFront;
begin
  Perform(zcBringToFront);
end;

procedure TZTFormsPart.GetOnShow(Handler: PHostNotifyEvent);
begin
  ReadHandler(ekShow, Handler);
end;

procedure TZTFormsPart.SetOnShow(Handler: PHostNotifyEvent);
begin
  WriteHandler(ekShow, Handler);
end;

procedure TZTFormsPart.GetOnDestroy(Handler: PHostNotifyEvent);
begin
  ReadHandler(ekDestroy, Handler);
end;

procedure TZTFormsPart.SetOnDestroy(Handler: PHostNotifyEvent);
begin
  WriteHandler(ekDestroy, Handler);
end;

function TZTFormsPart.GetMonitor: THandle;
begin
  Result := THandle(ReadValue(zvMonitor));
end;

function TZTFormsPart.AppGetHandle: HWND;
begin
  Result := HWND(ReadValue(zvAppHandle));
end;

function TZTFormsPart.AppGetActive: LongBool;
begin
  Result := ReadValue(zvAppActive) <> 0;
end;

procedure TZTFormsPart.ProcessMessages;
begin
  Perform(zcProcessMessages);
end;

function TZTFormsPart.MessageBox(Text, Caption: PWideChar; Flags: LongInt): LongInt;
var
  T, C: string;
begin
  try
    T := ZTAdapterHostBase.Text(Text);
    C := ZTAdapterHostBase.Text(Caption);
    Result := App.MessageBox(PChar(T), PChar(C), Flags);
  except
    Result := 0;
  end;
end;

function TZTFormsPart.GetMainForm(out Obj: IHostForm): HResult;
begin
  Result := GiveRelated(zrMainForm, Obj);
end;

procedure TZTFormsPart.HandleError(ErrorClass, Message, SourcePath: PWideChar; Line: LongInt);
var
  Shown: string;
  E: Exception;
begin
  try
    Shown := Text(ErrorClass) + ': ' + Text(Message);
    if (SourcePath <> nil) and (SourcePath^ <> #0) then
      Shown := Shown + ' (' + Text(SourcePath) + ', line ' + string(IntToStr(Line)) + ')';
    E := Exception.Create(TRtlString(Shown));
    try
      App.ShowException(E);
    finally
      E.Free;
    end;
  except
  end;
end;

end.
