{ The mock IDE's services: an editor model over real files, the message
  view, the debugger's process count and the main menu, each call written to
  the transcript. }
unit MockIDEModel;

{$I ZTStubMode.inc}

interface

uses
  Windows, SysUtils, Classes, Types, ToolsAPI, Menus, ImgList;

type
  TMockModule = class;

  { One editor of a module: the source (with one edit view) or the form. }
  TMockEditor = class(TInterfacedObject, IOTAEditor, IOTASourceEditor, IOTAEditBuffer, IOTAFormEditor,
    IOTAEditView, IOTAEditActions)
  private
    FModule: TMockModule;
    FFileName: string;
    FIsSource: Boolean;
    FCursor, FTop: TOTAEditPos;
  public
    constructor Create(Module: TMockModule; const FileName: string; IsSource: Boolean);
    { Puts the caret at Line, Col and that line at the top (the user's doing). }
    procedure MoveTo(Line, Col: Integer);
    function QueryInterface({$IFDEF FPC}constref{$ELSE}const{$ENDIF} IID: TGUID; out Obj): HResult; stdcall;
    { IOTAEditor }
    function GetFileName: string;
    procedure Show;
    { IOTASourceEditor }
    function GetEditViewCount: Integer;
    function GetEditView(Index: Integer): IOTAEditView;
    { IOTAEditView }
    function GetCursorPos: TOTAEditPos;
    procedure SetCursorPos(const Value: TOTAEditPos);
    function GetTopPos: TOTAEditPos;
    procedure SetTopPos(const Value: TOTAEditPos);
    function GetViewSize: TSize;
    function GetBuffer: IOTAEditBuffer;
    procedure MoveViewToCursor;
    procedure MoveCursorToView;
    procedure Paint;
    { IOTAEditActions }
    procedure SwapSourceFormView;
  end;

  TMockModule = class(TInterfacedObject, IOTAModule)
  private
    FEditors: array of IOTAEditor;
    FSource: TMockEditor;
    FForm: TMockEditor;
  public
    function GetFileName: string;
    function GetModuleFileCount: Integer;
    function GetModuleFileEditor(Index: Integer): IOTAEditor;
  end;

  TMockServices = class(TInterfacedObject, IBorlandIDEServices, IOTAServices, IOTAModuleServices,
    IOTAEditorServices, IOTAActionServices, IOTADebuggerServices, IOTAMessageServices, INTAServices)
  private
    FModules: array of IOTAModule;
    FModuleObjects: array of TMockModule;
    FMainMenu: TMainMenu;
    function ModuleOf(const FileName: string): TMockModule;
  public
    constructor Create(MainMenu: TMainMenu);
    function QueryInterface({$IFDEF FPC}constref{$ELSE}const{$ENDIF} IID: TGUID; out Obj): HResult; stdcall;
    { IOTAServices }
    function GetBaseRegistryKey: string;
    { IOTAModuleServices }
    function CurrentModule: IOTAModule;
    function FindModule(const FileName: string): IOTAModule;
    function GetModuleCount: Integer;
    function GetModule(Index: Integer): IOTAModule;
    { IOTAEditorServices }
    function GetTopBuffer: IOTAEditBuffer;
    function GetTopView: IOTAEditView;
    { IOTAActionServices }
    function OpenFile(const FileName: string): Boolean;
    { IOTADebuggerServices }
    function GetProcessCount: Integer;
    { IOTAMessageServices }
    procedure AddTitleMessage(const MessageStr: string);
    procedure AddToolMessage(const FileName, MessageStr, PrefixStr: string; LineNumber, ColumnNumber: Integer);
    { INTAServices }
    function GetMainMenu: TMainMenu;
    { The transcript's dump lines of the editor model. }
    procedure Dump;
  end;

var
  { Rows of every edit view; processes being debugged. }
  ViewRows: Integer = 40;
  DebuggedProcesses: Integer = 0;
  { The native services are withdrawn (--without nta). }
  WithoutNTA: Boolean = False;
  { The front editor, nil when none is open. }
  FrontEditor: TMockEditor = nil;

{ One transcript line (UTF-8, flushed at once). }
procedure Say(const Line: string);
{ Text in double quotes with \\, \", and \xHH for control characters. }
function Quoted(const Text: string): string;

implementation

procedure Say(const Line: string);
var
  Bytes: UTF8String;
  Written: DWORD;
begin
  Bytes := UTF8Encode(WideString(Line)) + #10;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), Bytes[1], Length(Bytes), Written, nil);
end;

function Quoted(const Text: string): string;
var
  I: Integer;
begin
  Result := '"';
  for I := 1 to Length(Text) do
    case Text[I] of
      '\': Result := Result + '\\';
      '"': Result := Result + '\"';
      #0..#31: Result := Result + '\x' + IntToHex(Ord(Text[I]), 2);
    else
      Result := Result + Text[I];
    end;
  Result := Result + '"';
end;

{ ---- TMockEditor ---- }

constructor TMockEditor.Create(Module: TMockModule; const FileName: string; IsSource: Boolean);
begin
  inherited Create;
  FModule := Module;
  FFileName := FileName;
  FIsSource := IsSource;
  FCursor.Col := 1;
  FCursor.Line := 1;
  FTop := FCursor;
end;

{ The answer to a request for an interface that the object withholds. }
function Withheld(out Obj): HResult;
begin
  Pointer(Obj) := nil;
  Result := E_NOINTERFACE;
end;

{ A source editor is a buffer with a view; a form editor only an editor. }
function TMockEditor.QueryInterface({$IFDEF FPC}constref{$ELSE}const{$ENDIF} IID: TGUID; out Obj): HResult;
var
  SourceOnly: Boolean;
begin
  SourceOnly := IsEqualGUID(IID, IOTASourceEditor) or IsEqualGUID(IID, IOTAEditBuffer) or
    IsEqualGUID(IID, IOTAEditView) or IsEqualGUID(IID, IOTAEditActions);
  if (SourceOnly and not FIsSource) or (FIsSource and IsEqualGUID(IID, IOTAFormEditor)) then
    Result := Withheld(Obj)
  else
    Result := inherited QueryInterface(IID, Obj);
end;

procedure TMockEditor.MoveTo(Line, Col: Integer);
begin
  FCursor.Line := Line;
  FCursor.Col := Col;
  FTop.Line := Line;
  FTop.Col := 1;
end;

function TMockEditor.GetFileName: string;
begin
  Result := FFileName;
end;

procedure TMockEditor.Show;
begin
  FrontEditor := Self;
  Say('editor show ' + Quoted(FFileName));
end;

function TMockEditor.GetEditViewCount: Integer;
begin
  Result := 1;
end;

function TMockEditor.GetEditView(Index: Integer): IOTAEditView;
begin
  if Index = 0 then
    Result := Self
  else
    Result := nil;
end;

function TMockEditor.GetCursorPos: TOTAEditPos;
begin
  Result := FCursor;
end;

procedure SayPos(const What: string; const Pos: TOTAEditPos);
begin
  Say(Format('view %s line=%d col=%d', [What, Pos.Line, Pos.Col]));
end;

procedure TMockEditor.SetCursorPos(const Value: TOTAEditPos);
begin
  FCursor := Value;
  SayPos('cursor', Value);
end;

function TMockEditor.GetTopPos: TOTAEditPos;
begin
  Result := FTop;
end;

procedure TMockEditor.SetTopPos(const Value: TOTAEditPos);
begin
  FTop := Value;
  SayPos('top', Value);
end;

function TMockEditor.GetViewSize: TSize;
begin
  Result.cx := 80;
  Result.cy := ViewRows;
end;

function TMockEditor.GetBuffer: IOTAEditBuffer;
begin
  Result := Self;
end;

{ Value moved into Lowest..Highest. }
function Clamp(Value, Lowest, Highest: Integer): Integer;
begin
  Result := Value;
  if Result < Lowest then
    Result := Lowest;
  if Result > Highest then
    Result := Highest;
end;

procedure TMockEditor.MoveViewToCursor;
begin
  FTop.Line := Clamp(FTop.Line, FCursor.Line - ViewRows + 1, FCursor.Line);
  Say(Format('view move-view-to-cursor top=%d', [FTop.Line]));
end;

procedure TMockEditor.MoveCursorToView;
begin
  FCursor.Line := Clamp(FCursor.Line, FTop.Line, FTop.Line + ViewRows - 1);
  Say(Format('view move-cursor-to-view line=%d col=%d', [FCursor.Line, FCursor.Col]));
end;

procedure TMockEditor.Paint;
begin
  Say('view paint');
end;

procedure TMockEditor.SwapSourceFormView;
begin
  if FModule.FForm = nil then
    Say('editor swap none')
  else
  begin
    if FrontEditor = FModule.FSource then
      FrontEditor := FModule.FForm
    else
      FrontEditor := FModule.FSource;
    Say('editor swap front=' + Quoted(FrontEditor.FFileName));
  end;
end;

{ ---- TMockModule ---- }

function TMockModule.GetFileName: string;
begin
  Result := FSource.FFileName;
end;

function TMockModule.GetModuleFileCount: Integer;
begin
  Result := Length(FEditors);
end;

function TMockModule.GetModuleFileEditor(Index: Integer): IOTAEditor;
begin
  Result := FEditors[Index];
end;

{ ---- TMockServices ---- }

constructor TMockServices.Create(MainMenu: TMainMenu);
begin
  inherited Create;
  FMainMenu := MainMenu;
end;

function TMockServices.QueryInterface({$IFDEF FPC}constref{$ELSE}const{$ENDIF} IID: TGUID; out Obj): HResult;
begin
  if WithoutNTA and IsEqualGUID(IID, INTAServices) then
    Result := Withheld(Obj)
  else
    Result := inherited QueryInterface(IID, Obj);
end;

function TMockServices.GetBaseRegistryKey: string;
begin
  Result := 'Software\ZTMockIDE';
end;

function TMockServices.CurrentModule: IOTAModule;
begin
  if FrontEditor = nil then
    Result := nil
  else
    Result := FrontEditor.FModule;
end;

function TMockServices.ModuleOf(const FileName: string): TMockModule;
var
  I, J: Integer;
begin
  for I := 0 to High(FModuleObjects) do
  begin
    Result := FModuleObjects[I];
    for J := 0 to High(Result.FEditors) do
      if SameText(Result.FEditors[J].FileName, FileName) then
        Exit;
  end;
  Result := nil;
end;

function TMockServices.FindModule(const FileName: string): IOTAModule;
begin
  Result := ModuleOf(FileName);
end;

function TMockServices.GetModuleCount: Integer;
begin
  Result := Length(FModules);
end;

function TMockServices.GetModule(Index: Integer): IOTAModule;
begin
  Result := FModules[Index];
end;

{ The front editor when it is a source editor (buffer and view in one). }
function FrontSource: TMockEditor;
begin
  Result := FrontEditor;
  if (Result <> nil) and not Result.FIsSource then
    Result := nil;
end;

function TMockServices.GetTopBuffer: IOTAEditBuffer;
begin
  Result := FrontSource;
end;

function TMockServices.GetTopView: IOTAEditView;
begin
  Result := FrontSource;
end;

function TMockServices.OpenFile(const FileName: string): Boolean;
var
  Existing: TMockModule;
  Module: TMockModule;
  FormFile: string;
begin
  Result := FileExists(FileName);
  if not Result then
  begin
    Say('open ' + Quoted(FileName) + ' result=failed');
    Exit;
  end;
  Existing := ModuleOf(FileName);
  if Existing <> nil then
  begin
    FrontEditor := Existing.FSource;
    Say('open ' + Quoted(FileName) + ' result=ok already-open');
    Exit;
  end;
  Module := TMockModule.Create;
  Module.FSource := TMockEditor.Create(Module, FileName, True);
  SetLength(Module.FEditors, 1);
  Module.FEditors[0] := Module.FSource;
  FormFile := ChangeFileExt(FileName, '.dfm');
  if SameText(ExtractFileExt(FileName), '.pas') and FileExists(FormFile) then
  begin
    Module.FForm := TMockEditor.Create(Module, FormFile, False);
    SetLength(Module.FEditors, 2);
    Module.FEditors[1] := Module.FForm;
  end;
  SetLength(FModules, Length(FModules) + 1);
  FModules[High(FModules)] := Module;
  SetLength(FModuleObjects, Length(FModuleObjects) + 1);
  FModuleObjects[High(FModuleObjects)] := Module;
  FrontEditor := Module.FSource;
  Say(Format('open %s result=ok editors=%d', [Quoted(FileName), Length(Module.FEditors)]));
end;

function TMockServices.GetProcessCount: Integer;
begin
  Result := DebuggedProcesses;
end;

procedure TMockServices.AddTitleMessage(const MessageStr: string);
begin
  Say('message title ' + Quoted(MessageStr));
end;

procedure TMockServices.AddToolMessage(const FileName, MessageStr, PrefixStr: string;
  LineNumber, ColumnNumber: Integer);
begin
  Say(Format('message tool file=%s text=%s prefix=%s line=%d col=%d', [Quoted(FileName), Quoted(MessageStr),
    Quoted(PrefixStr), LineNumber, ColumnNumber]));
end;

function TMockServices.GetMainMenu: TMainMenu;
begin
  Result := FMainMenu;
end;

procedure TMockServices.Dump;
var
  I: Integer;
begin
  if FrontEditor = nil then
    Say('dump front none')
  else if FrontEditor.FIsSource then
    Say(Format('dump front file=%s view=source line=%d col=%d top=%d', [Quoted(FrontEditor.FFileName),
      FrontEditor.FCursor.Line, FrontEditor.FCursor.Col, FrontEditor.FTop.Line]))
  else
    Say('dump front file=' + Quoted(FrontEditor.FFileName) + ' view=form');
  for I := 0 to High(FModules) do
    Say(Format('dump module %s editors=%d', [Quoted(FModules[I].FileName), FModules[I].ModuleFileCount]));
end;

end.
