{ The host object that the adapter hands to the plug-in: our host-layer
  interfaces (ZTHostIntf) played over the IDE's own services and class
  library. Every method the plug-in calls catches what the IDE raises and
  answers with a failure result (or a neutral value where the contract has
  no result), so no exception crosses into the plug-in. A component host
  keeps that catch in one place per family: ReadValue and WriteValue for
  the scalar properties, ReadText and WriteText for the texts, GiveRelated
  for the components reached from a component, Perform for the commands;
  its interface methods hand on to them. }
unit ZTAdapterHost;

{$I ZTIDEGeneration.inc}

interface

uses
  Windows, SysUtils, Classes, ToolsAPI, Menus, Controls, Forms, Graphics, ImgList, ActnList, ZTHostIntf;

{ The services object for the plug-in of Generation over BorlandIDEServices. }
function CreateHostServices(Generation: Integer): IHostServices;
{ Gives back every notification handler of the plug-in still set on an IDE
  object (before the plug-in's library is unloaded). }
procedure DetachPluginHandlers;
{ How many host objects are alive (referenced by the plug-in or by a menu). }
function LiveHostObjects: Integer;

implementation

type
  TZTEventKind = (ekClick, ekShow, ekDestroy);

  { The scalar properties of a component that the plug-in reads and writes. }
  TZTValue = (zvLeft, zvTop, zvWidth, zvHeight, zvVisible, zvWinHandle, zvControlCount, zvComponentCount,
    zvWindowState, zvFormActive, zvMonitor, zvAppHandle, zvAppActive, zvShortCut, zvTag, zvImageIndex, zvItemCount,
    zvMenuIndex, zvMasked, zvImageCount);
  { The texts of a component that the plug-in reads and writes. }
  TZTText = (ztName, ztClassName, ztItemCaption, ztActionCaption);
  { The components the plug-in reaches from a component: by position in one
    of its lists, by name or caption, or its one of a kind. }
  TZTRelation = (zrComponent, zrNamedComponent, zrParent, zrControl, zrMainForm, zrItem, zrFoundItem, zrItemParent,
    zrMenuItems, zrMenuImages);
  { What the plug-in has a component or an edit view do. }
  TZTCommand = (zcBringToFront, zcProcessMessages, zcClick);
  TZTViewCommand = (vcMoveViewToCursor, vcMoveCursorToView, vcPaint, vcSwapSourceFormView);
  TZTViewPos = (vpCursor, vpTop);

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
    FKey: Pointer;
  protected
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

  TZTServicesHost = class(TZTHostObject, IHostServices, IHostOTAServices, IHostModuleServices, IHostEditorServices,
    IHostActionServices, IHostDebuggerServices, IHostMessageServices, IHostNTAServices, IHostVCLServices)
  protected
    function Offers(Kind: TZTHostKind): Boolean; override;
    { IHostModuleServices }
    function CurrentModule(out Obj: IHostModule): HResult; stdcall;
    function FindModule(FileName: PWideChar; out Obj: IHostModule): HResult; stdcall;
    function GetModuleCount: LongInt; stdcall;
    function GetModule(Index: LongInt; out Obj: IHostModule): HResult; stdcall;
    { IHostEditorServices }
    function GetTopBuffer(out Obj: IHostEditBuffer): HResult; stdcall;
    function GetTopView(out Obj: IHostEditView): HResult; stdcall;
    { IHostActionServices }
    function OpenFile(FileName: PWideChar): LongBool; stdcall;
    { IHostDebuggerServices }
    function GetProcessCount: LongInt; stdcall;
    { IHostMessageServices }
    procedure AddTitleMessage(MessageStr: PWideChar); stdcall;
    procedure AddToolMessage(FileName, MessageStr, PrefixStr: PWideChar; LineNumber, ColumnNumber: LongInt); stdcall;
    { IHostNTAServices }
    function GetMainMenu(out Obj: IHostMainMenu): HResult; stdcall;
    { IHostVCLServices }
    function GetApplication(out Obj: IHostApplication): HResult; stdcall;
    function CreateMenuItem(out Obj: IHostMenuItem): HResult; stdcall;
    function CreateBitmap(out Obj: IHostBitmap): HResult; stdcall;
  end;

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

  TZTBitmapHost = class(TZTHostObject, IHostBitmap)
  private
    FBitmap: TBitmap;
  protected
    function Offers(Kind: TZTHostKind): Boolean; override;
    function LoadFromResourceName(Instance: THandle; Name: PWideChar): HResult; stdcall;
    function GetWidth: LongInt; stdcall;
    function GetHeight: LongInt; stdcall;
  public
    destructor Destroy; override;
  end;

  { A form's show and destroy events, which the class library keeps
    protected in TCustomForm (only TForm publishes them): reached through
    this descendant, they are the same fields for any form class of the IDE. }
  TZTFormEvents = class(TCustomForm);

  { One object per component of the IDE, offering the interfaces of its class. }
  TZTComponentHost = class(TZTHostObject, IHostComponent, IHostControl, IHostWinControl, IHostForm,
    IHostApplication, IHostMenuItem, IHostMainMenu, IHostImageList, IHostAction)
  private
    FComponent: TComponent;
    FOwnsComponent: Boolean;
    { The menu this item (one the plug-in made) is in holds a reference. }
    FMenuReference: Boolean;
    FHandlers: array[TZTEventKind] of THostNotifyEvent;
    FForeign: array[TZTEventKind] of TNotifyEvent;
    function Control: TControl;
    function WinControl: TWinControl;
    function Form: TCustomForm;
    function FormEvents: TZTFormEvents;
    function App: TApplication;
    function Item: TMenuItem;
    function ReadValue(Which: TZTValue): LongInt;
    procedure WriteValue(Which: TZTValue; Value: LongInt);
    function ReadText(Which: TZTText): TBStrResult;
    procedure WriteText(Which: TZTText; Value: PWideChar);
    function ListCount(Relation: TZTRelation): LongInt;
    function Related(Relation: TZTRelation; Index: LongInt; Name: PWideChar): TComponent;
    function GiveRelated(Relation: TZTRelation; out Obj; Index: LongInt = 0; Name: PWideChar = nil): HResult;
    procedure Perform(Command: TZTCommand);
    function Event(Kind: TZTEventKind): TNotifyEvent;
    procedure SetEvent(Kind: TZTEventKind; const Value: TNotifyEvent);
    procedure ReadHandler(Kind: TZTEventKind; Handler: PHostNotifyEvent);
    procedure WriteHandler(Kind: TZTEventKind; Handler: PHostNotifyEvent);
    procedure Notify(Kind: TZTEventKind; Sender: TObject);
    procedure ClickProxy(Sender: TObject);
    procedure ShowProxy(Sender: TObject);
    procedure DestroyProxy(Sender: TObject);
    function ProxyOf(Kind: TZTEventKind): TNotifyEvent;
    procedure ComponentFreed;
  protected
    function Offers(Kind: TZTHostKind): Boolean; override;
    { IHostComponent }
    function GetName: TBStrResult; stdcall;
    procedure SetName(Name: PWideChar); stdcall;
    function GetClassName: TBStrResult; stdcall;
    function FindComponent(Name: PWideChar; out Obj: IHostComponent): HResult; stdcall;
    function GetComponentCount: LongInt; stdcall;
    function GetComponent(Index: LongInt; out Obj: IHostComponent): HResult; stdcall;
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
    { IHostMenuItem }
    function GetCaption: TBStrResult; stdcall;
    procedure SetCaption(Caption: PWideChar); stdcall;
    function GetShortCut: Word; stdcall;
    procedure SetShortCut(Value: Word); stdcall;
    function GetTag: LongInt; stdcall;
    procedure SetTag(Value: LongInt); stdcall;
    function GetImageIndex: LongInt; stdcall;
    procedure SetImageIndex(Value: LongInt); stdcall;
    procedure GetOnClick(Handler: PHostNotifyEvent); stdcall;
    procedure SetOnClick(Handler: PHostNotifyEvent); stdcall;
    function ItemGetCount: LongInt; stdcall;
    function IHostMenuItem.GetCount = ItemGetCount;
    function GetItem(Index: LongInt; out Obj: IHostMenuItem): HResult; stdcall;
    function Add(const Item: IHostMenuItem): HResult; stdcall;
    function Insert(Index: LongInt; const Item: IHostMenuItem): HResult; stdcall;
    function Remove(const Item: IHostMenuItem): HResult; stdcall;
    function Find(Caption: PWideChar; out Obj: IHostMenuItem): HResult; stdcall;
    function GetMenuIndex: LongInt; stdcall;
    function ItemGetParent(out Obj: IHostMenuItem): HResult; stdcall;
    function IHostMenuItem.GetParent = ItemGetParent;
    procedure Click; stdcall;
    { IHostMainMenu }
    function GetItems(out Obj: IHostMenuItem): HResult; stdcall;
    function GetImages(out Obj: IHostImageList): HResult; stdcall;
    { IHostImageList }
    function GetMasked: LongBool; stdcall;
    procedure SetMasked(Value: LongBool); stdcall;
    function AddMasked(const Bitmap: IHostBitmap; TransparentColor: Cardinal; Index: PLongInt): HResult; stdcall;
    function ImagesGetCount: LongInt; stdcall;
    function IHostImageList.GetCount = ImagesGetCount;
    { IHostAction }
    function ActionGetCaption: TBStrResult; stdcall;
    function IHostAction.GetCaption = ActionGetCaption;
    procedure ActionSetCaption(Caption: PWideChar); stdcall;
    procedure IHostAction.SetCaption = ActionSetCaption;
  public
    destructor Destroy; override;
  end;

  { Tells the component hosts when their component goes. }
  TZTFreeWatch = class(TComponent)
  protected
    procedure Notification(AComponent: TComponent; Operation: TOperation); override;
  end;

type
  { The string type of the run-time library's classes (component names,
    exception messages): Free Pascal 3.2 keeps AnsiString there in every
    mode. }
{$IFDEF FPC}
  TRtlString = AnsiString;
{$ELSE}
  TRtlString = string;
{$ENDIF}

var
  Generation: Integer = 16;
  { Every live host object with a key (its IDE object), for one host object
    per IDE object. }
  Registry: TList = nil;
  FreeWatch: TZTFreeWatch = nil;
  HostObjectCount: Integer = 0;

{ ---- helpers ---- }

function Text(P: PWideChar): string;
begin
  Result := string(WideString(P));
end;

function BStr(const S: string): TBStrResult;
begin
  Result := HostBStr(WideString(S));
end;

{ The answer of a method that gives an object when the IDE raised: no object. }
function NoObject(out Obj): HResult;
begin
  Pointer(Obj) := nil;
  Result := E_FAIL;
end;

function InList(Index, Count: LongInt): Boolean;
begin
  Result := (Index >= 0) and (Index < Count);
end;

{ The class or one of its ancestors is named ClassName: works for classes of
  the IDE's packages and for those of another module alike. }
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

{ The live host of class Cls for Key; nil when there is none. }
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

{ The live host of class Cls for Key; a new one, registered, when there is
  none (New says which). }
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

{ The identity of an interface reference: its IUnknown. }
function IdentityOf(const Obj: IUnknown): Pointer;
var
  U: IUnknown;
begin
  Result := nil;
  if (Obj <> nil) and (Obj.QueryInterface(IUnknown, U) = S_OK) then
    Result := Pointer(U);
end;

{ Obj set to Host's interface of Kind (one reference) and S_OK; S_FALSE
  with Obj nil when there is no Host. }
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

function ComponentHost(C: TComponent): TZTComponentHost;
var
  New: Boolean;
begin
  Result := nil;
  if C = nil then
    Exit;
  Result := TZTComponentHost(HostFor(C, TZTComponentHost, New));
  if New then
  begin
    Result.FComponent := C;
    if FreeWatch = nil then
      FreeWatch := TZTFreeWatch.Create(nil);
    C.FreeNotification(FreeWatch);
  end;
end;

{ The host of class Cls over Target, the IDE object's interface; nil for nil. }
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

{ Our component host behind an interface of the plug-in; nil for another's. }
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

{ ---- TZTServicesHost ---- }

function TZTServicesHost.Offers(Kind: TZTHostKind): Boolean;
begin
  case Kind of
    hkBorlandIDEServices: Result := BorlandIDEServices <> nil;
    hkOTAServices: Result := Supports(BorlandIDEServices, IOTAServices);
    hkOTAModuleServices: Result := Supports(BorlandIDEServices, IOTAModuleServices);
    hkOTAEditorServices: Result := Supports(BorlandIDEServices, IOTAEditorServices);
    hkOTAActionServices: Result := Supports(BorlandIDEServices, IOTAActionServices);
    hkOTADebuggerServices: Result := Supports(BorlandIDEServices, IOTADebuggerServices);
    hkOTAMessageServices: Result := Supports(BorlandIDEServices, IOTAMessageServices);
    hkNTAServices: Result := Supports(BorlandIDEServices, INTAServices);
    hkVCLServices: Result := Application <> nil;
  else
    Result := False;
  end;
end;

function ModuleServices: IOTAModuleServices;
begin
  Result := BorlandIDEServices as IOTAModuleServices;
end;

function EditorServices: IOTAEditorServices;
begin
  Result := BorlandIDEServices as IOTAEditorServices;
end;

function MessageServices: IOTAMessageServices;
begin
  Result := BorlandIDEServices as IOTAMessageServices;
end;

function TZTServicesHost.CurrentModule(out Obj: IHostModule): HResult;
begin
  try
    Result := Give(TargetHost(ModuleServices.CurrentModule, TZTModuleHost), hkOTAModule, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

function TZTServicesHost.FindModule(FileName: PWideChar; out Obj: IHostModule): HResult;
begin
  try
    Result := Give(TargetHost(ModuleServices.FindModule(Text(FileName)), TZTModuleHost), hkOTAModule, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

function TZTServicesHost.GetModuleCount: LongInt;
begin
  try
    Result := ModuleServices.ModuleCount;
  except
    Result := 0;
  end;
end;

function TZTServicesHost.GetModule(Index: LongInt; out Obj: IHostModule): HResult;
var
  Services: IOTAModuleServices;
begin
  Pointer(Obj) := nil;
  try
    Services := ModuleServices;
    if not InList(Index, Services.ModuleCount) then
      Result := ZT_E_INDEX
    else
      Result := Give(TargetHost(Services.Modules[Index], TZTModuleHost), hkOTAModule, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

function TZTServicesHost.GetTopBuffer(out Obj: IHostEditBuffer): HResult;
begin
  try
    Result := Give(TargetHost(EditorServices.TopBuffer, TZTEditorHost), hkOTAEditBuffer, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

function TZTServicesHost.GetTopView(out Obj: IHostEditView): HResult;
begin
  try
    Result := Give(TargetHost(EditorServices.TopView, TZTEditViewHost), hkOTAEditView, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

function TZTServicesHost.OpenFile(FileName: PWideChar): LongBool;
begin
  try
    Result := (BorlandIDEServices as IOTAActionServices).OpenFile(Text(FileName));
  except
    Result := False;
  end;
end;

function TZTServicesHost.GetProcessCount: LongInt;
begin
  try
    Result := (BorlandIDEServices as IOTADebuggerServices).ProcessCount;
  except
    Result := 0;
  end;
end;

procedure TZTServicesHost.AddTitleMessage(MessageStr: PWideChar);
begin
  try
    MessageServices.AddTitleMessage(Text(MessageStr));
  except
  end;
end;

procedure TZTServicesHost.AddToolMessage(FileName, MessageStr, PrefixStr: PWideChar;
  LineNumber, ColumnNumber: LongInt);
begin
  try
    MessageServices.AddToolMessage(Text(FileName), Text(MessageStr), Text(PrefixStr), LineNumber, ColumnNumber);
  except
  end;
end;

function TZTServicesHost.GetMainMenu(out Obj: IHostMainMenu): HResult;
begin
  try
    Result := Give(ComponentHost((BorlandIDEServices as INTAServices).MainMenu), hkMainMenu, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

function TZTServicesHost.GetApplication(out Obj: IHostApplication): HResult;
begin
  try
    Result := Give(ComponentHost(Application), hkApplication, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

function TZTServicesHost.CreateMenuItem(out Obj: IHostMenuItem): HResult;
var
  Host: TZTComponentHost;
begin
  try
    Host := ComponentHost(TMenuItem.Create(nil));
    Host.FOwnsComponent := True;
    Result := Give(Host, hkMenuItem, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

function TZTServicesHost.CreateBitmap(out Obj: IHostBitmap): HResult;
var
  Host: TZTBitmapHost;
begin
  try
    Host := TZTBitmapHost.Create;
    Host.FBitmap := TBitmap.Create;
    Result := Give(Host, hkBitmap, Obj);
  except
    Result := NoObject(Obj);
  end;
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

{ ---- TZTBitmapHost ---- }

destructor TZTBitmapHost.Destroy;
begin
  FBitmap.Free;
  inherited Destroy;
end;

function TZTBitmapHost.Offers(Kind: TZTHostKind): Boolean;
begin
  Result := Kind = hkBitmap;
end;

function TZTBitmapHost.LoadFromResourceName(Instance: THandle; Name: PWideChar): HResult;
begin
  try
    if FindResourceW(Instance, Name, PWideChar(RT_BITMAP)) = 0 then
      Result := ZT_E_RESOURCE_NOT_FOUND
    else
    begin
      FBitmap.LoadFromResourceName(Instance, Text(Name));
      Result := S_OK;
    end;
  except
    Result := ZT_E_RESOURCE_NOT_FOUND;
  end;
end;

function TZTBitmapHost.GetWidth: LongInt;
begin
  try
    Result := FBitmap.Width;
  except
    Result := 0;
  end;
end;

function TZTBitmapHost.GetHeight: LongInt;
begin
  try
    Result := FBitmap.Height;
  except
    Result := 0;
  end;
end;

{ ---- TZTFreeWatch ---- }

procedure TZTFreeWatch.Notification(AComponent: TComponent; Operation: TOperation);
var
  Host: TZTComponentHost;
begin
  inherited Notification(AComponent, Operation);
  if Operation = opRemove then
  begin
    Host := TZTComponentHost(Found(AComponent, TZTComponentHost));
    if Host <> nil then
      Host.ComponentFreed;
  end;
end;

{ ---- TZTComponentHost ---- }

destructor TZTComponentHost.Destroy;
begin
  if FComponent <> nil then
  begin
    if FreeWatch <> nil then
      FComponent.RemoveFreeNotification(FreeWatch);
    { An item the plug-in made lives while it is referenced or in a menu. }
    if FOwnsComponent and (TMenuItem(FComponent).Parent = nil) then
      FreeAndNil(FComponent);
  end;
  inherited Destroy;
end;

{ The IDE freed the component (an item of the plug-in's, perhaps, with the
  menu it was in): the menu's reference on this host goes with it. }
procedure TZTComponentHost.ComponentFreed;
begin
  FComponent := nil;
  FKey := nil;
  if FMenuReference then
  begin
    FMenuReference := False;
    _Release;
  end;
end;

function TZTComponentHost.Offers(Kind: TZTHostKind): Boolean;
var
  C: TClass;
begin
  Result := False;
  if FComponent = nil then
    Exit;
  C := FComponent.ClassType;
  case Kind of
    hkComponent: Result := True;
    hkControl: Result := InheritsFromName(C, 'TControl');
    hkWinControl: Result := InheritsFromName(C, 'TWinControl');
    hkForm: Result := InheritsFromName(C, 'TCustomForm');
    hkApplication: Result := InheritsFromName(C, 'TApplication');
    hkMenuItem: Result := InheritsFromName(C, 'TMenuItem');
    hkMainMenu: Result := InheritsFromName(C, 'TMenu');
    hkImageList: Result := InheritsFromName(C, 'TCustomImageList');
    hkAction: Result := InheritsFromName(C, 'TCustomAction');
  end;
end;

function TZTComponentHost.Control: TControl;
begin
  Result := TControl(FComponent);
end;

function TZTComponentHost.WinControl: TWinControl;
begin
  Result := TWinControl(FComponent);
end;

function TZTComponentHost.Form: TCustomForm;
begin
  Result := TCustomForm(FComponent);
end;

function TZTComponentHost.FormEvents: TZTFormEvents;
begin
  Result := TZTFormEvents(FComponent);
end;

function TZTComponentHost.App: TApplication;
begin
  Result := TApplication(FComponent);
end;

function TZTComponentHost.Item: TMenuItem;
begin
  Result := TMenuItem(FComponent);
end;

{ One scalar property; when the IDE raises, 0 (-1 for the positions of an
  image and an item). }
function TZTComponentHost.ReadValue(Which: TZTValue): LongInt;
begin
  try
    case Which of
      zvLeft: Result := Control.Left;
      zvTop: Result := Control.Top;
      zvWidth: Result := Control.Width;
      zvHeight: Result := Control.Height;
      zvVisible: Result := Ord(Control.Visible);
      zvWinHandle: Result := LongInt(WinControl.Handle);
      zvControlCount: Result := WinControl.ControlCount;
      zvComponentCount: Result := FComponent.ComponentCount;
      zvWindowState: Result := Ord(Form.WindowState);
      zvFormActive: Result := Ord(Form.Active);
      zvMonitor: Result := LongInt(Form.Monitor.Handle);
      zvAppHandle: Result := LongInt(App.Handle);
      zvAppActive: Result := Ord(App.Active);
      zvShortCut: Result := Item.ShortCut;
      zvTag: Result := FComponent.Tag;
      zvImageIndex: Result := Item.ImageIndex;
      zvItemCount: Result := Item.Count;
      zvMenuIndex: Result := Item.MenuIndex;
      zvMasked: Result := Ord(TCustomImageList(FComponent).Masked);
      zvImageCount: Result := TCustomImageList(FComponent).Count;
    else
      Result := 0;
    end;
  except
    if Which in [zvImageIndex, zvMenuIndex] then
      Result := -1
    else
      Result := 0;
  end;
end;

procedure TZTComponentHost.WriteValue(Which: TZTValue; Value: LongInt);
begin
  try
    case Which of
      zvLeft: Control.Left := Value;
      zvTop: Control.Top := Value;
      zvWidth: Control.Width := Value;
      zvHeight: Control.Height := Value;
      zvWindowState:
        if (Value >= Ord(Low(TWindowState))) and (Value <= Ord(High(TWindowState))) then
          Form.WindowState := TWindowState(Value);
      zvShortCut: Item.ShortCut := TShortCut(Value);
      zvTag: FComponent.Tag := Value;
      zvImageIndex: Item.ImageIndex := Value;
      zvMasked: TCustomImageList(FComponent).Masked := Value <> 0;
    end;
  except
  end;
end;

function TZTComponentHost.ReadText(Which: TZTText): TBStrResult;
begin
  try
    case Which of
      ztName: Result := BStr(string(FComponent.Name));
      ztClassName: Result := BStr(string(FComponent.ClassName));
      ztItemCaption: Result := BStr(Item.Caption);
      ztActionCaption: Result := BStr(TCustomAction(FComponent).Caption);
    else
      Result := nil;
    end;
  except
    Result := nil;
  end;
end;

procedure TZTComponentHost.WriteText(Which: TZTText; Value: PWideChar);
begin
  try
    case Which of
      ztName: FComponent.Name := TRtlString(Text(Value));
      ztItemCaption: Item.Caption := Text(Value);
      ztActionCaption: TCustomAction(FComponent).Caption := Text(Value);
    end;
  except
  end;
end;

{ The length of the list that Relation indexes (0 for the other relations). }
function TZTComponentHost.ListCount(Relation: TZTRelation): LongInt;
begin
  case Relation of
    zrComponent: Result := FComponent.ComponentCount;
    zrControl: Result := WinControl.ControlCount;
    zrItem: Result := Item.Count;
  else
    Result := 0;
  end;
end;

function TZTComponentHost.Related(Relation: TZTRelation; Index: LongInt; Name: PWideChar): TComponent;
begin
  case Relation of
    zrComponent: Result := FComponent.Components[Index];
    zrNamedComponent: Result := FComponent.FindComponent(TRtlString(Text(Name)));
    zrParent: Result := Control.Parent;
    zrControl: Result := WinControl.Controls[Index];
    zrMainForm: Result := App.MainForm;
    zrItem: Result := Item.Items[Index];
    zrFoundItem: Result := Item.Find(Text(Name));
    zrItemParent: Result := Item.Parent;
    zrMenuItems: Result := TMenu(FComponent).Items;
    zrMenuImages: Result := TMenu(FComponent).Images;
  else
    Result := nil;
  end;
end;

{ Obj set to the host of the component Relation names (S_FALSE when there
  is none); ZT_E_INDEX for a position outside its list. }
function TZTComponentHost.GiveRelated(Relation: TZTRelation; out Obj; Index: LongInt; Name: PWideChar): HResult;
const
  ListRelations = [zrComponent, zrControl, zrItem];
  KindOf: array[TZTRelation] of TZTHostKind = (hkComponent, hkComponent, hkWinControl, hkControl, hkForm,
    hkMenuItem, hkMenuItem, hkMenuItem, hkMenuItem, hkImageList);
begin
  Pointer(Obj) := nil;
  try
    if (Relation in ListRelations) and not InList(Index, ListCount(Relation)) then
      Result := ZT_E_INDEX
    else
      Result := Give(ComponentHost(Related(Relation, Index, Name)), KindOf[Relation], Obj);
  except
    Result := NoObject(Obj);
  end;
end;

procedure TZTComponentHost.Perform(Command: TZTCommand);
begin
  try
    case Command of
      zcBringToFront: Form.BringToFront;
      zcProcessMessages: App.ProcessMessages;
      zcClick: Item.Click;
    end;
  except
  end;
end;

function TZTComponentHost.GetName: TBStrResult;
begin
  Result := ReadText(ztName);
end;

procedure TZTComponentHost.SetName(Name: PWideChar);
begin
  WriteText(ztName, Name);
end;

function TZTComponentHost.GetClassName: TBStrResult;
begin
  Result := ReadText(ztClassName);
end;

function TZTComponentHost.FindComponent(Name: PWideChar; out Obj: IHostComponent): HResult;
begin
  Result := GiveRelated(zrNamedComponent, Obj, 0, Name);
end;

function TZTComponentHost.GetComponentCount: LongInt;
begin
  Result := ReadValue(zvComponentCount);
end;

function TZTComponentHost.GetComponent(Index: LongInt; out Obj: IHostComponent): HResult;
begin
  Result := GiveRelated(zrComponent, Obj, Index);
end;

procedure TZTComponentHost.GetBoundsRect(Bounds: PRect);
begin
  try
    Bounds^ := Control.BoundsRect;
  except
    FillChar(Bounds^, SizeOf(TRect), 0);
  end;
end;

procedure TZTComponentHost.SetBoundsRect(Bounds: PRect);
begin
  try
    Control.BoundsRect := Bounds^;
  except
  end;
end;

function TZTComponentHost.GetLeft: LongInt;
begin
  Result := ReadValue(zvLeft);
end;

procedure TZTComponentHost.SetLeft(Value: LongInt);
begin
  WriteValue(zvLeft, Value);
end;

function TZTComponentHost.GetTop: LongInt;
begin
  Result := ReadValue(zvTop);
end;

procedure TZTComponentHost.SetTop(Value: LongInt);
begin
  WriteValue(zvTop, Value);
end;

function TZTComponentHost.GetWidth: LongInt;
begin
  Result := ReadValue(zvWidth);
end;

procedure TZTComponentHost.SetWidth(Value: LongInt);
begin
  WriteValue(zvWidth, Value);
end;

function TZTComponentHost.GetHeight: LongInt;
begin
  Result := ReadValue(zvHeight);
end;

procedure TZTComponentHost.SetHeight(Value: LongInt);
begin
  WriteValue(zvHeight, Value);
end;

function TZTComponentHost.ControlGetParent(out Obj: IHostWinControl): HResult;
begin
  Result := GiveRelated(zrParent, Obj);
end;

function TZTComponentHost.GetVisible: LongBool;
begin
  Result := ReadValue(zvVisible) <> 0;
end;

function TZTComponentHost.ControlGetHandle: HWND;
begin
  Result := HWND(ReadValue(zvWinHandle));
end;

function TZTComponentHost.GetControlCount: LongInt;
begin
  Result := ReadValue(zvControlCount);
end;

function TZTComponentHost.GetControl(Index: LongInt; out Obj: IHostControl): HResult;
begin
  Result := GiveRelated(zrControl, Obj, Index);
end;

function TZTComponentHost.GetWindowState: LongInt;
begin
  Result := ReadValue(zvWindowState);
end;

procedure TZTComponentHost.SetWindowState(Value: LongInt);
begin
  WriteValue(zvWindowState, Value);
end;

function TZTComponentHost.FormGetActive: LongBool;
begin
  Result := ReadValue(zvFormActive) <> 0;
end;

procedure TZTComponentHost.BringToFront;
begin
  Perform(zcBringToFront);
end;

{ Notification handlers. The plug-in's handler (stdcall, with its context)
  runs behind a method of ours set on the IDE object; a handler that the IDE
  had set is handed to the plug-in as a stdcall trampoline with this host as
  context, so that it can be called, compared and put back. }

procedure ForeignClick(Data: Pointer; const Sender: IHostComponent); stdcall; forward;
procedure ForeignShow(Data: Pointer; const Sender: IHostComponent); stdcall; forward;
procedure ForeignDestroy(Data: Pointer; const Sender: IHostComponent); stdcall; forward;

function ForeignCode(Kind: TZTEventKind): Pointer;
begin
  case Kind of
    ekClick: Result := @ForeignClick;
    ekShow: Result := @ForeignShow;
  else
    Result := @ForeignDestroy;
  end;
end;

procedure CallForeign(Kind: TZTEventKind; Data: Pointer; const Sender: IHostComponent);
var
  Handler: TNotifyEvent;
  SenderObject: TObject;
begin
  try
    Handler := TZTComponentHost(Data).FForeign[Kind];
    SenderObject := HostOf(Sender);
    if SenderObject is TZTComponentHost then
      SenderObject := TZTComponentHost(SenderObject).FComponent;
    if Assigned(Handler) then
      Handler(SenderObject);
  except
  end;
end;

procedure ForeignClick(Data: Pointer; const Sender: IHostComponent); stdcall;
begin
  CallForeign(ekClick, Data, Sender);
end;

procedure ForeignShow(Data: Pointer; const Sender: IHostComponent); stdcall;
begin
  CallForeign(ekShow, Data, Sender);
end;

procedure ForeignDestroy(Data: Pointer; const Sender: IHostComponent); stdcall;
begin
  CallForeign(ekDestroy, Data, Sender);
end;

function TZTComponentHost.Event(Kind: TZTEventKind): TNotifyEvent;
begin
  case Kind of
    ekClick: Result := Item.OnClick;
    ekShow: Result := FormEvents.OnShow;
  else
    Result := FormEvents.OnDestroy;
  end;
end;

procedure TZTComponentHost.SetEvent(Kind: TZTEventKind; const Value: TNotifyEvent);
begin
  case Kind of
    ekClick: Item.OnClick := Value;
    ekShow: FormEvents.OnShow := Value;
  else
    FormEvents.OnDestroy := Value;
  end;
end;

function TZTComponentHost.ProxyOf(Kind: TZTEventKind): TNotifyEvent;
begin
  case Kind of
    ekClick: Result := ClickProxy;
    ekShow: Result := ShowProxy;
  else
    Result := DestroyProxy;
  end;
end;

function SameEvent(const A, B: TNotifyEvent): Boolean;
begin
  Result := (TMethod(A).Code = TMethod(B).Code) and (TMethod(A).Data = TMethod(B).Data);
end;

procedure TZTComponentHost.ReadHandler(Kind: TZTEventKind; Handler: PHostNotifyEvent);
var
  Current: TNotifyEvent;
begin
  Handler^.Code := nil;
  Handler^.Data := nil;
  try
    if FComponent = nil then
      Exit;
    Current := Event(Kind);
    if SameEvent(Current, ProxyOf(Kind)) then
      Handler^ := FHandlers[Kind]
    else if Assigned(Current) then
    begin
      FForeign[Kind] := Current;
      Handler^.Code := ForeignCode(Kind);
      Handler^.Data := Self;
    end;
  except
    Handler^.Code := nil;
    Handler^.Data := nil;
  end;
end;

procedure TZTComponentHost.WriteHandler(Kind: TZTEventKind; Handler: PHostNotifyEvent);
begin
  try
    if FComponent = nil then
      Exit;
    if (Handler = nil) or (Handler^.Code = nil) then
      SetEvent(Kind, nil)
    else if Handler^.Code = ForeignCode(Kind) then
      SetEvent(Kind, TZTComponentHost(Handler^.Data).FForeign[Kind])
    else
    begin
      FHandlers[Kind] := Handler^;
      SetEvent(Kind, ProxyOf(Kind));
    end;
  except
  end;
end;

procedure TZTComponentHost.Notify(Kind: TZTEventKind; Sender: TObject);
var
  Handler: THostNotifyEvent;
  SenderHost: IHostComponent;
begin
  try
    Handler := FHandlers[Kind];
    if Handler.Code = nil then
      Exit;
    if (Sender <> nil) and InheritsFromName(Sender.ClassType, 'TComponent') then
      Give(ComponentHost(TComponent(Sender)), hkComponent, SenderHost)
    else
      Give(Self, hkComponent, SenderHost);
    THostNotifyProc(Handler.Code)(Handler.Data, SenderHost);
  except
  end;
end;

procedure TZTComponentHost.ClickProxy(Sender: TObject);
begin
  Notify(ekClick, Sender);
end;

procedure TZTComponentHost.ShowProxy(Sender: TObject);
begin
  Notify(ekShow, Sender);
end;

procedure TZTComponentHost.DestroyProxy(Sender: TObject);
begin
  Notify(ekDestroy, Sender);
end;

procedure TZTComponentHost.GetOnShow(Handler: PHostNotifyEvent);
begin
  ReadHandler(ekShow, Handler);
end;

procedure TZTComponentHost.SetOnShow(Handler: PHostNotifyEvent);
begin
  WriteHandler(ekShow, Handler);
end;

procedure TZTComponentHost.GetOnDestroy(Handler: PHostNotifyEvent);
begin
  ReadHandler(ekDestroy, Handler);
end;

procedure TZTComponentHost.SetOnDestroy(Handler: PHostNotifyEvent);
begin
  WriteHandler(ekDestroy, Handler);
end;

function TZTComponentHost.GetMonitor: THandle;
begin
  Result := THandle(ReadValue(zvMonitor));
end;

function TZTComponentHost.AppGetHandle: HWND;
begin
  Result := HWND(ReadValue(zvAppHandle));
end;

function TZTComponentHost.AppGetActive: LongBool;
begin
  Result := ReadValue(zvAppActive) <> 0;
end;

procedure TZTComponentHost.ProcessMessages;
begin
  Perform(zcProcessMessages);
end;

function TZTComponentHost.MessageBox(Text, Caption: PWideChar; Flags: LongInt): LongInt;
var
  T, C: string;
begin
  try
    T := ZTAdapterHost.Text(Text);
    C := ZTAdapterHost.Text(Caption);
    Result := App.MessageBox(PChar(T), PChar(C), Flags);
  except
    Result := 0;
  end;
end;

function TZTComponentHost.GetMainForm(out Obj: IHostForm): HResult;
begin
  Result := GiveRelated(zrMainForm, Obj);
end;

procedure TZTComponentHost.HandleError(ErrorClass, Message, SourcePath: PWideChar; Line: LongInt);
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

function TZTComponentHost.GetCaption: TBStrResult;
begin
  Result := ReadText(ztItemCaption);
end;

procedure TZTComponentHost.SetCaption(Caption: PWideChar);
begin
  WriteText(ztItemCaption, Caption);
end;

function TZTComponentHost.GetShortCut: Word;
begin
  Result := Word(ReadValue(zvShortCut));
end;

procedure TZTComponentHost.SetShortCut(Value: Word);
begin
  WriteValue(zvShortCut, Value);
end;

function TZTComponentHost.GetTag: LongInt;
begin
  Result := ReadValue(zvTag);
end;

procedure TZTComponentHost.SetTag(Value: LongInt);
begin
  WriteValue(zvTag, Value);
end;

function TZTComponentHost.GetImageIndex: LongInt;
begin
  Result := ReadValue(zvImageIndex);
end;

procedure TZTComponentHost.SetImageIndex(Value: LongInt);
begin
  WriteValue(zvImageIndex, Value);
end;

procedure TZTComponentHost.GetOnClick(Handler: PHostNotifyEvent);
begin
  ReadHandler(ekClick, Handler);
end;

procedure TZTComponentHost.SetOnClick(Handler: PHostNotifyEvent);
begin
  WriteHandler(ekClick, Handler);
end;

function TZTComponentHost.ItemGetCount: LongInt;
begin
  Result := ReadValue(zvItemCount);
end;

function TZTComponentHost.GetItem(Index: LongInt; out Obj: IHostMenuItem): HResult;
begin
  Result := GiveRelated(zrItem, Obj, Index);
end;

function TZTComponentHost.Add(const Item: IHostMenuItem): HResult;
begin
  try
    Result := Insert(Self.Item.Count, Item);
  except
    Result := E_FAIL;
  end;
end;

{ The item's host; nil for an item the plug-in did not get from us. }
function ItemHost(const Item: IHostMenuItem): TZTComponentHost;
var
  Obj: TObject;
begin
  Result := nil;
  Obj := HostOf(Item);
  if (Obj is TZTComponentHost) and (TZTComponentHost(Obj).FComponent <> nil) and
    InheritsFromName(TZTComponentHost(Obj).FComponent.ClassType, 'TMenuItem') then
    Result := TZTComponentHost(Obj);
end;

function TZTComponentHost.Insert(Index: LongInt; const Item: IHostMenuItem): HResult;
var
  Child: TZTComponentHost;
begin
  try
    Child := ItemHost(Item);
    if Child = nil then
      Result := E_INVALIDARG
    else if TMenuItem(Child.FComponent).Parent <> nil then
      Result := ZT_E_MENU_INSERTED_TWICE
    else if (Index < 0) or (Index > Self.Item.Count) then
      Result := ZT_E_INDEX
    else
    begin
      Self.Item.Insert(Index, TMenuItem(Child.FComponent));
      { The parent holds a reference to an item the plug-in made. }
      if Child.FOwnsComponent then
      begin
        Child._AddRef;
        Child.FMenuReference := True;
      end;
      Result := S_OK;
    end;
  except
    Result := E_FAIL;
  end;
end;

function TZTComponentHost.Remove(const Item: IHostMenuItem): HResult;
var
  Child: TZTComponentHost;
begin
  try
    Child := ItemHost(Item);
    if (Child = nil) or (TMenuItem(Child.FComponent).Parent <> FComponent) then
      Result := ZT_E_MENU_NOT_CHILD
    else
    begin
      Self.Item.Remove(TMenuItem(Child.FComponent));
      Result := S_OK;
      if Child.FMenuReference then
      begin
        Child.FMenuReference := False;
        Child._Release;
      end;
    end;
  except
    Result := E_FAIL;
  end;
end;

function TZTComponentHost.Find(Caption: PWideChar; out Obj: IHostMenuItem): HResult;
begin
  Result := GiveRelated(zrFoundItem, Obj, 0, Caption);
end;

function TZTComponentHost.GetMenuIndex: LongInt;
begin
  Result := ReadValue(zvMenuIndex);
end;

function TZTComponentHost.ItemGetParent(out Obj: IHostMenuItem): HResult;
begin
  Result := GiveRelated(zrItemParent, Obj);
end;

procedure TZTComponentHost.Click;
begin
  Perform(zcClick);
end;

function TZTComponentHost.GetItems(out Obj: IHostMenuItem): HResult;
begin
  Result := GiveRelated(zrMenuItems, Obj);
end;

function TZTComponentHost.GetImages(out Obj: IHostImageList): HResult;
begin
  Result := GiveRelated(zrMenuImages, Obj);
end;

function TZTComponentHost.GetMasked: LongBool;
begin
  Result := ReadValue(zvMasked) <> 0;
end;

procedure TZTComponentHost.SetMasked(Value: LongBool);
begin
  WriteValue(zvMasked, Ord(Value));
end;

function TZTComponentHost.AddMasked(const Bitmap: IHostBitmap; TransparentColor: Cardinal; Index: PLongInt): HResult;
var
  Obj: TObject;
begin
  try
    Obj := HostOf(Bitmap);
    if not (Obj is TZTBitmapHost) or (TZTBitmapHost(Obj).FBitmap.Width = 0) then
      Result := ZT_E_INVALID_IMAGE
    else
    begin
      Index^ := TCustomImageList(FComponent).AddMasked(TZTBitmapHost(Obj).FBitmap, TColor(TransparentColor));
      Result := S_OK;
    end;
  except
    Result := ZT_E_INVALID_IMAGE;
  end;
end;

function TZTComponentHost.ImagesGetCount: LongInt;
begin
  Result := ReadValue(zvImageCount);
end;

function TZTComponentHost.ActionGetCaption: TBStrResult;
begin
  Result := ReadText(ztActionCaption);
end;

procedure TZTComponentHost.ActionSetCaption(Caption: PWideChar);
begin
  WriteText(ztActionCaption, Caption);
end;

{ ---- entry points ---- }

function CreateHostServices(Generation: Integer): IHostServices;
var
  Host: TZTServicesHost;
begin
  ZTAdapterHost.Generation := Generation;
  Host := TZTServicesHost.Create;
  Give(Host, hkBorlandIDEServices, Result);
end;

procedure DetachPluginHandlers;
const
  { The class whose objects carry each notification. }
  EventOwner: array[TZTEventKind] of TZTHostKind = (hkMenuItem, hkForm, hkForm);
var
  I: Integer;
  Host: TZTComponentHost;
  Kind: TZTEventKind;
begin
  if Registry = nil then
    Exit;
  for I := Registry.Count - 1 downto 0 do
    if TObject(Registry[I]) is TZTComponentHost then
    begin
      Host := TZTComponentHost(Registry[I]);
      if Host.FComponent <> nil then
        for Kind := Low(TZTEventKind) to High(TZTEventKind) do
          if Host.Offers(EventOwner[Kind]) then
            try
              { The IDE's own handler, if the plug-in had taken it over. }
              if SameEvent(Host.Event(Kind), Host.ProxyOf(Kind)) then
                Host.SetEvent(Kind, Host.FForeign[Kind]);
            except
            end;
    end;
end;

function LiveHostObjects: Integer;
begin
  Result := HostObjectCount;
end;

initialization
finalization
  FreeAndNil(FreeWatch);
  FreeAndNil(Registry);
end.
