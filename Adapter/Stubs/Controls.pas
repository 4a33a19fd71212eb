{ Stand-in for the IDE's control classes (adapter builds with Free Pascal
  outside the IDE): bounds, parent, visibility and a real window per windowed
  control. Written for this project. }
unit Controls;

{$I ZTStubMode.inc}

interface

uses
  Windows, Classes;

type
  TWinControl = class;

  TControl = class(TComponent)
  private
    FLeft, FTop, FWidth, FHeight: Integer;
    FParent: TWinControl;
    FVisible: Boolean;
    function GetBoundsRect: TRect;
    procedure SetBoundsRect(const Value: TRect);
    procedure SetLeft(Value: Integer);
    procedure SetTop(Value: Integer);
    procedure SetWidth(Value: Integer);
    procedure SetHeight(Value: Integer);
    procedure SetParent(Value: TWinControl);
  protected
    procedure BoundsChanged; virtual;
    procedure SetVisible(Value: Boolean); virtual;
  public
    destructor Destroy; override;
    procedure SetBounds(ALeft, ATop, AWidth, AHeight: Integer); virtual;
    property BoundsRect: TRect read GetBoundsRect write SetBoundsRect;
    property Left: Integer read FLeft write SetLeft;
    property Top: Integer read FTop write SetTop;
    property Width: Integer read FWidth write SetWidth;
    property Height: Integer read FHeight write SetHeight;
    property Parent: TWinControl read FParent write SetParent;
    property Visible: Boolean read FVisible write SetVisible;
  end;

  TWinControl = class(TControl)
  private
    FHandle: HWND;
    FControls: TList;
    function GetHandle: HWND;
    function GetControlCount: Integer;
    function GetControl(Index: Integer): TControl;
  protected
    procedure BoundsChanged; override;
    procedure SetVisible(Value: Boolean); override;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
    function HandleAllocated: Boolean;
    property Handle: HWND read GetHandle;
    property ControlCount: Integer read GetControlCount;
    property Controls[Index: Integer]: TControl read GetControl;
  end;

implementation

const
  StubWindowClass: WideString = 'ZTStubWindow';

var
  ClassRegistered: Boolean = False;

destructor TControl.Destroy;
begin
  Parent := nil;
  inherited Destroy;
end;

function TControl.GetBoundsRect: TRect;
begin
  Result := Rect(FLeft, FTop, FLeft + FWidth, FTop + FHeight);
end;

procedure TControl.SetBoundsRect(const Value: TRect);
begin
  SetBounds(Value.Left, Value.Top, Value.Right - Value.Left, Value.Bottom - Value.Top);
end;

procedure TControl.SetLeft(Value: Integer);
begin
  SetBounds(Value, FTop, FWidth, FHeight);
end;

procedure TControl.SetTop(Value: Integer);
begin
  SetBounds(FLeft, Value, FWidth, FHeight);
end;

procedure TControl.SetWidth(Value: Integer);
begin
  SetBounds(FLeft, FTop, Value, FHeight);
end;

procedure TControl.SetHeight(Value: Integer);
begin
  SetBounds(FLeft, FTop, FWidth, Value);
end;

procedure TControl.SetBounds(ALeft, ATop, AWidth, AHeight: Integer);
begin
  FLeft := ALeft;
  FTop := ATop;
  FWidth := AWidth;
  FHeight := AHeight;
  BoundsChanged;
end;

procedure TControl.BoundsChanged;
begin
end;

procedure TControl.SetVisible(Value: Boolean);
begin
  FVisible := Value;
end;

procedure TControl.SetParent(Value: TWinControl);
begin
  if FParent = Value then
    Exit;
  if FParent <> nil then
    FParent.FControls.Remove(Self);
  FParent := Value;
  if FParent <> nil then
    FParent.FControls.Add(Self);
end;

constructor TWinControl.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FControls := TList.Create;
end;

destructor TWinControl.Destroy;
begin
  while FControls.Count > 0 do
    TControl(FControls[FControls.Count - 1]).Parent := nil;
  if FHandle <> 0 then
    DestroyWindow(FHandle);
  FControls.Free;
  inherited Destroy;
end;

function TWinControl.HandleAllocated: Boolean;
begin
  Result := FHandle <> 0;
end;

function TWinControl.GetHandle: HWND;
var
  Cls: TWndClassW;
  Owner: HWND;
  Title: WideString;
begin
  if FHandle = 0 then
  begin
    if not ClassRegistered then
    begin
      FillChar(Cls, SizeOf(Cls), 0);
      Cls.lpfnWndProc := @DefWindowProcW;
      Cls.hInstance := HInstance;
      Cls.lpszClassName := PWideChar(StubWindowClass);
      RegisterClassW(Cls);
      ClassRegistered := True;
    end;
    Owner := 0;
    if FParent <> nil then
      Owner := FParent.Handle;
    Title := WideString(Name);
    if Owner <> 0 then
      FHandle := CreateWindowExW(0, PWideChar(StubWindowClass), PWideChar(Title), WS_CHILD, FLeft, FTop, FWidth,
        FHeight, Owner, 0, HInstance, nil)
    else
      FHandle := CreateWindowExW(0, PWideChar(StubWindowClass), PWideChar(Title), WS_POPUP, FLeft, FTop, FWidth,
        FHeight, 0, 0, HInstance, nil);
    if FVisible then
      ShowWindow(FHandle, SW_SHOWNOACTIVATE);
  end;
  Result := FHandle;
end;

procedure TWinControl.BoundsChanged;
begin
  if FHandle <> 0 then
    SetWindowPos(FHandle, 0, FLeft, FTop, FWidth, FHeight, SWP_NOZORDER or SWP_NOACTIVATE);
end;

procedure TWinControl.SetVisible(Value: Boolean);
begin
  inherited SetVisible(Value);
  if FHandle <> 0 then
    if Value then
      ShowWindow(FHandle, SW_SHOWNOACTIVATE)
    else
      ShowWindow(FHandle, SW_HIDE);
end;

function TWinControl.GetControlCount: Integer;
begin
  Result := FControls.Count;
end;

function TWinControl.GetControl(Index: Integer): TControl;
begin
  Result := TControl(FControls[Index]);
end;

end.
