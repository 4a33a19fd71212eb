{ What the adapter's host objects share: the IUnknown part of every host
  object (its reference count, and the host layer's identifiers of the
  generation mapped onto the interfaces it offers), the registry that keeps
  one host object per IDE object, and the helpers for texts, positions and
  the answers of methods that give an object. Every method the plug-in
  calls on a host object catches what the IDE raises and answers with a
  failure result (or a neutral value where the contract has no result), so
  no exception crosses into the plug-in. }
unit ZTAdapterHostBase;

{$I ZTIDEGeneration.inc}

interface

uses
  Windows, SysUtils, Classes, ZTHostIntf;

type
  { A private interface: finds our object behind an interface of the plug-in. }
  IZTHostSelf = interface(IUnknown)
    ['{7E3A0001-0000-4000-8000-5A7D0000ADFF}']
    function HostSelf: TObject;
  end;

  { The IUnknown part of every host object: its reference count, and the
    host layer's identifiers of the generation mapped onto the interfaces
    the object offers. }
  TZTHostObject = class(TObject, IUnknown, IZTHostSelf)
  private
    FRefCount: Integer;
  protected
    { The IDE object this host stands for (nil for a host without one). }
    FKey: Pointer;
    function Offers(Kind: TZTHostKind): Boolean; virtual; abstract;
    function QueryInterface({$IFDEF FPC}constref{$ELSE}const{$ENDIF} IID: TGUID; out Obj): HResult; stdcall;
    function _AddRef: Integer; stdcall;
    function _Release: Integer; stdcall;
    function HostSelf: TObject;
  public
    procedure AfterConstruction; override;
    destructor Destroy; override;
  end;
  TZTHostClass = class of TZTHostObject;

  { The string type of the run-time library's classes (component names,
    exception messages): Free Pascal 3.2 keeps AnsiString there in every
    mode. }
{$IFDEF FPC}
  TRtlString = AnsiString;
{$ELSE}
  TRtlString = string;
{$ENDIF}

var
  { The generation whose identifiers the host objects answer to (set with
    the services object). }
  Generation: Integer = 16;

function Text(P: PWideChar): string;
function BStr(const S: string): TBStrResult;
{ The answer of a method that gives an object when the IDE raised: no object. }
function NoObject(out Obj): HResult;
function InList(Index, Count: LongInt): Boolean;
{ The class or one of its ancestors is named ClassName: works for classes of
  the IDE's packages and for those of another module alike. }
function InheritsFromName(C: TClass; const ClassName: ShortString): Boolean;
function KindGuid(Kind: TZTHostKind): TGUID;
{ The live host of class Cls for Key; nil when there is none. }
function Found(Key: Pointer; Cls: TZTHostClass): TZTHostObject;
{ The live host of class Cls for Key; a new one, registered, when there is
  none (New says which). }
function HostFor(Key: Pointer; Cls: TZTHostClass; out New: Boolean): TZTHostObject;
{ The registered hosts, by position (the last one registered last). }
function RegisteredCount: Integer;
function Registered(Index: Integer): TZTHostObject;
{ The identity of an interface reference: its IUnknown. }
function IdentityOf(const Obj: IUnknown): Pointer;
{ Obj set to Host's interface of Kind (one reference) and S_OK; S_FALSE
  with Obj nil when there is no Host. }
function Give(Host: TZTHostObject; Kind: TZTHostKind; out Obj): HResult;
{ Our host behind an interface of the plug-in; nil for another's. }
function HostOf(const Intf: IUnknown): TObject;
{ How many host objects are alive (referenced by the plug-in or by a menu). }
function LiveHostObjects: Integer;

implementation

var
  { Every live host object with a key (its IDE object), for one host object
    per IDE object. }
  Registry: TList = nil;
  HostObjectCount: Integer = 0;

function Text(P: PWideChar): string;
begin
  Result := string(WideString(P));
end;

function BStr(const S: string): TBStrResult;
begin
  Result := HostBStr(WideString(S));
end;

function NoObject(out Obj): HResult;
begin
  Pointer(Obj) := nil;
  Result := E_FAIL;
end;

function InList(Index, Count: LongInt): Boolean;
begin
  Result := (Index >= 0) and (Index < Count);
end;

function InheritsFromName(C: TClass; const ClassName: ShortString): Boolean;
var
  Name: ShortString;
  I: Integer;
  Same: Boolean;
begin
  while C <> nil do
  begin
    Name := C.ClassName;
    Same := Length(Name) = Length(ClassName);
    I := 1;
    while Same and (I <= Length(Name)) do
    begin
      Same := UpCase(Name[I]) = UpCase(ClassName[I]);
      Inc(I);
    end;
    if Same then
    begin
      Result := True;
      Exit;
    end;
    C := C.ClassParent;
  end;
  Result := False;
end;

function KindGuid(Kind: TZTHostKind): TGUID;
begin
  case Kind of
    hkBorlandIDEServices: Result := IHostServices;
    hkOTAServices: Result := IHostOTAServices;
    hkOTAModuleServices: Result := IHostModuleServices;
    hkOTAModule: Result := IHostModule;
    hkOTAEditor: Result := IHostEditor;
    hkOTASourceEditor: Result := IHostSourceEditor;
    hkOTAFormEditor: Result := IHostFormEditor;
    hkOTAEditorServices: Result := IHostEditorServices;
    hkOTAEditBuffer: Result := IHostEditBuffer;
    hkOTAEditView: Result := IHostEditView;
    hkOTAEditActions: Result := IHostEditActions;
    hkOTAActionServices: Result := IHostActionServices;
    hkOTADebuggerServices: Result := IHostDebuggerServices;
    hkOTAMessageServices: Result := IHostMessageServices;
    hkNTAServices: Result := IHostNTAServices;
    hkVCLServices: Result := IHostVCLServices;
    hkComponent: Result := IHostComponent;
    hkControl: Result := IHostControl;
    hkWinControl: Result := IHostWinControl;
    hkForm: Result := IHostForm;
    hkApplication: Result := IHostApplication;
    hkMainMenu: Result := IHostMainMenu;
    hkMenuItem: Result := IHostMenuItem;
    hkImageList: Result := IHostImageList;
    hkBitmap: Result := IHostBitmap;
    hkAction: Result := IHostAction;
  else
    FillChar(Result, SizeOf(Result), 0);
  end;
end;

function Found(Key: Pointer; Cls: TZTHostClass): TZTHostObject;
var
  I: Integer;
begin
  if Registry <> nil then
    for I := 0 to Registry.Count - 1 do
    begin
      Result := TZTHostObject(Registry[I]);
      if (Result.FKey = Key) and (Result.ClassType = Cls) then
        Exit;
    end;
  Result := nil;
end;

function HostFor(Key: Pointer; Cls: TZTHostClass; out New: Boolean): TZTHostObject;
begin
  Result := Found(Key, Cls);
  New := Result = nil;
  if not New then
    Exit;
  Result := Cls.Create;
  Result.FKey := Key;
  if Registry = nil then
    Registry := TList.Create;
  Registry.Add(Result);
end;

function RegisteredCount: Integer;
begin
  if Registry = nil then
    Result := 0
  else
    Result := Registry.Count;
end;

function Registered(Index: Integer): TZTHostObject;
begin
  Result := TZTHostObject(Registry[Index]);
end;

function IdentityOf(const Obj: IUnknown): Pointer;
var
  U: IUnknown;
begin
  Result := nil;
  if (Obj <> nil) and (Obj.QueryInterface(IUnknown, U) = S_OK) then
    Result := Pointer(U);
end;

function Give(Host: TZTHostObject; Kind: TZTHostKind; out Obj): HResult;
begin
  Pointer(Obj) := nil;
  if Host = nil then
    Result := S_FALSE
  else if Host.GetInterface(KindGuid(Kind), Obj) then
    Result := S_OK
  else
    Result := E_NOINTERFACE;
end;

function HostOf(const Intf: IUnknown): TObject;
var
  S: IZTHostSelf;
begin
  Result := nil;
  if (Intf <> nil) and (Intf.QueryInterface(IZTHostSelf, S) = S_OK) then
    Result := S.HostSelf;
end;

{ ---- TZTHostObject ---- }

function TZTHostObject.QueryInterface({$IFDEF FPC}constref{$ELSE}const{$ENDIF} IID: TGUID; out Obj): HResult;
var
  Kind: TZTHostKind;
begin
  Pointer(Obj) := nil;
  Result := E_NOINTERFACE;
  try
    if IsEqualGUID(IID, IUnknown) or IsEqualGUID(IID, IZTHostSelf) then
    begin
      if GetInterface(IID, Obj) then
        Result := S_OK;
      Exit;
    end;
    Kind := HostKindOf(IID, Generation);
    if (Kind <> hkNone) and Offers(Kind) and GetInterface(KindGuid(Kind), Obj) then
      Result := S_OK;
  except
    Pointer(Obj) := nil;
    Result := E_UNEXPECTED;
  end;
end;

function TZTHostObject._AddRef: Integer;
begin
  Result := InterlockedIncrement(FRefCount);
end;

function TZTHostObject._Release: Integer;
begin
  Result := InterlockedDecrement(FRefCount);
  if Result = 0 then
    try
      Destroy;
    except
    end;
end;

function TZTHostObject.HostSelf: TObject;
begin
  Result := Self;
end;

procedure TZTHostObject.AfterConstruction;
begin
  inherited AfterConstruction;
  InterlockedIncrement(HostObjectCount);
end;

destructor TZTHostObject.Destroy;
begin
  InterlockedDecrement(HostObjectCount);
  if Registry <> nil then
    Registry.Remove(Self);
  inherited Destroy;
end;

function LiveHostObjects: Integer;
begin
  Result := HostObjectCount;
end;

initialization
finalization
  FreeAndNil(Registry);
end.
