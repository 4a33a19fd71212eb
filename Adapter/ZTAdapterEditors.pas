{ The adapter's hosts over the IDE's editor objects: a module, an editor
  (source, form or edit buffer) and an edit view, one host per IDE object,
  each over the IDE's interface it was given. }
unit ZTAdapterEditors;

{$I ZTIDEGeneration.inc}

interface

uses
  Windows, SysUtils, ToolsAPI, ZTHostIntf, ZTAdapterHostBase;

type
  { What the plug-in has an edit view do, and which of its positions it
    reads or writes. }
  TZTViewCommand = (vcMoveViewToCursor, vcMoveCursorToView, vcPaint, vcSwapSourceFormView);
  TZTViewPos = (vpCursor, vpTop);

  { A host over one interface of the IDE (module, editor, edit view), one
    per IDE object. }
  TZTTargetHost = class(TZTHostObject)
  private
    { The IDE's interface as it was given (an IUnknown of the same
      reference, so that the typed accessors below can give it back). }
    FTarget: IUnknown;
  end;
  TZTTargetHostClass = class of TZTTargetHost;

  TZTModuleHost = class(TZTTargetHost, IHostModule)
  private
    function Module: IOTAModule;
  protected
    function Offers(Kind: TZTHostKind): Boolean; override;
    function GetFileName: TBStrResult; stdcall;
    function GetModuleFileCount: LongInt; stdcall;
    function GetModuleFileEditor(Index: LongInt; out Obj: IHostEditor): HResult; stdcall;
  end;

  TZTEditorHost = class(TZTTargetHost, IHostEditor, IHostSourceEditor, IHostFormEditor, IHostEditBuffer)
  private
    function Editor: IOTAEditor;
  protected
    function Offers(Kind: TZTHostKind): Boolean; override;
    function GetFileName: TBStrResult; stdcall;
    procedure Show; stdcall;
    function GetEditViewCount: LongInt; stdcall;
    function GetEditView(Index: LongInt; out Obj: IHostEditView): HResult; stdcall;
  end;

  TZTEditViewHost = class(TZTTargetHost, IHostEditView, IHostEditActions)
  private
    function View: IOTAEditView;
    procedure ReadPos(Which: TZTViewPos; Pos: PHostEditPos);
    procedure WritePos(Which: TZTViewPos; Pos: PHostEditPos);
    procedure Perform(Command: TZTViewCommand);
  protected
    function Offers(Kind: TZTHostKind): Boolean; override;
    procedure GetCursorPos(Pos: PHostEditPos); stdcall;
    procedure SetCursorPos(Pos: PHostEditPos); stdcall;
    procedure MoveViewToCursor; stdcall;
    procedure MoveCursorToView; stdcall;
    procedure GetViewSize(Cols, Rows: PLongInt); stdcall;
    procedure GetTopPos(Pos: PHostEditPos); stdcall;
    procedure SetTopPos(Pos: PHostEditPos); stdcall;
    procedure Paint; stdcall;
    function GetBuffer(out Obj: IHostEditBuffer): HResult; stdcall;
    procedure SwapSourceFormView; stdcall;
  end;

{ The host of class Cls over Target, the IDE object's interface; nil for nil. }
function TargetHost(const Target: IUnknown; Cls: TZTTargetHostClass): TZTTargetHost;

implementation

function TargetHost(const Target: IUnknown; Cls: TZTTargetHostClass): TZTTargetHost;
var
  Key: Pointer;
  New: Boolean;
begin
  Result := nil;
  Key := IdentityOf(Target);
  if Key = nil then
    Exit;
  Result := TZTTargetHost(HostFor(Key, Cls, New));
  if New then
    Result.FTarget := Target;
end;

{ ---- TZTModuleHost ---- }

function TZTModuleHost.Module: IOTAModule;
begin
  Result := IOTAModule(Pointer(FTarget));
end;

function TZTModuleHost.Offers(Kind: TZTHostKind): Boolean;
begin
  Result := Kind = hkOTAModule;
end;

function TZTModuleHost.GetFileName: TBStrResult;
begin
  try
    Result := BStr(Module.FileName);
  except
    Result := nil;
  end;
end;

function TZTModuleHost.GetModuleFileCount: LongInt;
begin
  try
    Result := Module.ModuleFileCount;
  except
    Result := 0;
  end;
end;

function TZTModuleHost.GetModuleFileEditor(Index: LongInt; out Obj: IHostEditor): HResult;
begin
  Pointer(Obj) := nil;
  try
    if not InList(Index, Module.ModuleFileCount) then
      Result := ZT_E_INDEX
    else
      Result := Give(TargetHost(Module.ModuleFileEditors[Index], TZTEditorHost), hkOTAEditor, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

{ ---- TZTEditorHost ---- }

function TZTEditorHost.Editor: IOTAEditor;
begin
  Result := IOTAEditor(Pointer(FTarget));
end;

function TZTEditorHost.Offers(Kind: TZTHostKind): Boolean;
begin
  case Kind of
    hkOTAEditor: Result := True;
    hkOTASourceEditor: Result := Supports(Editor, IOTASourceEditor);
    hkOTAFormEditor: Result := Supports(Editor, IOTAFormEditor);
    hkOTAEditBuffer: Result := Supports(Editor, IOTAEditBuffer);
  else
    Result := False;
  end;
end;

function TZTEditorHost.GetFileName: TBStrResult;
begin
  try
    Result := BStr(Editor.FileName);
  except
    Result := nil;
  end;
end;

procedure TZTEditorHost.Show;
begin
  try
    Editor.Show;
  except
  end;
end;

function TZTEditorHost.GetEditViewCount: LongInt;
var
  Source: IOTASourceEditor;
begin
  try
    if Supports(Editor, IOTASourceEditor, Source) then
      Result := Source.EditViewCount
    else
      Result := 0;
  except
    Result := 0;
  end;
end;

function TZTEditorHost.GetEditView(Index: LongInt; out Obj: IHostEditView): HResult;
var
  Source: IOTASourceEditor;
begin
  Pointer(Obj) := nil;
  try
    if not Supports(Editor, IOTASourceEditor, Source) or not InList(Index, Source.EditViewCount) then
      Result := ZT_E_INDEX
    else
      Result := Give(TargetHost(Source.EditViews[Index], TZTEditViewHost), hkOTAEditView, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

{ ---- TZTEditViewHost ---- }

function TZTEditViewHost.View: IOTAEditView;
begin
  Result := IOTAEditView(Pointer(FTarget));
end;

function TZTEditViewHost.Offers(Kind: TZTHostKind): Boolean;
begin
  case Kind of
    hkOTAEditView: Result := True;
    hkOTAEditActions: Result := Supports(View, IOTAEditActions);
  else
    Result := False;
  end;
end;

{ Pos set to the view's caret or top position; line 1, column 1 when the
  IDE raised. }
procedure TZTEditViewHost.ReadPos(Which: TZTViewPos; Pos: PHostEditPos);
var
  P: TOTAEditPos;
begin
  try
    if Which = vpCursor then
      P := View.CursorPos
    else
      P := View.TopPos;
    Pos^.Col := P.Col;
    Pos^.Line := P.Line;
  except
    Pos^.Col := 1;
    Pos^.Line := 1;
  end;
end;

procedure TZTEditViewHost.WritePos(Which: TZTViewPos; Pos: PHostEditPos);
var
  P: TOTAEditPos;
begin
  try
    P.Col := Pos^.Col;
    P.Line := Pos^.Line;
    if Which = vpCursor then
      View.CursorPos := P
    else
      View.TopPos := P;
  except
  end;
end;

procedure TZTEditViewHost.Perform(Command: TZTViewCommand);
begin
  try
    case Command of
      vcMoveViewToCursor: View.MoveViewToCursor;
      vcMoveCursorToView: View.MoveCursorToView;
      vcPaint: View.Paint;
      vcSwapSourceFormView: (View as IOTAEditActions).SwapSourceFormView;
    end;
  except
  end;
end;

procedure TZTEditViewHost.GetCursorPos(Pos: PHostEditPos);
begin
  ReadPos(vpCursor, Pos);
end;

procedure TZTEditViewHost.SetCursorPos(Pos: PHostEditPos);
begin
  WritePos(vpCursor, Pos);
end;

procedure TZTEditViewHost.MoveViewToCursor;
begin
  Perform(vcMoveViewToCursor);
end;

procedure TZTEditViewHost.MoveCursorToView;
begin
  Perform(vcMoveCursorToView);
end;

procedure TZTEditViewHost.GetViewSize(Cols, Rows: PLongInt);
var
  Size: TSize;
begin
  try
    Size := View.ViewSize;
    Cols^ := Size.cx;
    Rows^ := Size.cy;
  except
    Cols^ := 0;
    Rows^ := 0;
  end;
end;

procedure TZTEditViewHost.GetTopPos(Pos: PHostEditPos);
begin
  ReadPos(vpTop, Pos);
end;

procedure TZTEditViewHost.SetTopPos(Pos: PHostEditPos);
begin
  WritePos(vpTop, Pos);
end;

procedure TZTEditViewHost.Paint;
begin
  Perform(vcPaint);
end;

function TZTEditViewHost.GetBuffer(out Obj: IHostEditBuffer): HResult;
begin
  try
    Result := Give(TargetHost(View.Buffer, TZTEditorHost), hkOTAEditBuffer, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

procedure TZTEditViewHost.SwapSourceFormView;
begin
  Perform(vcSwapSourceFormView);
end;

end.
