{ The plug-in's host layer, declared for Pascal: the COM-style interfaces
  (stdcall, IUnknown layout) through which the plug-in reaches the IDE, in the
  order of their methods in Host/ZTHostIntf.h. Strings go in as PWideChar and
  come out as a BSTR (declared Pointer: a stdcall WideString result would be
  returned through a hidden parameter). The GUIDs below are private to this
  module; the identifiers the plug-in asks for are HostIID's. }
unit ZTHostIntf;

{$IFDEF FPC}{$MODE DELPHI}{$ENDIF}

interface

uses
  Windows;

type
  TZTHostKind = (hkNone, hkBorlandIDEServices, hkOTAServices, hkOTAModuleServices, hkOTAModule, hkOTAEditor,
    hkOTASourceEditor, hkOTAFormEditor, hkOTAEditorServices, hkOTAEditBuffer, hkOTAEditView, hkOTAEditActions,
    hkOTAActionServices, hkOTADebuggerServices, hkOTAMessageServices, hkNTAServices, hkZTOTAMessageServices,
    hkVCLServices, hkComponent, hkControl, hkWinControl, hkForm, hkApplication, hkMainMenu, hkMenuItem,
    hkImageList, hkBitmap, hkAction);

  TBStrResult = Pointer;

  PHostEditPos = ^THostEditPos;
  THostEditPos = packed record
    Col: SmallInt;
    Line: LongInt;
  end;

  IHostComponent = interface;

  THostNotifyProc = procedure(Data: Pointer; const Sender: IHostComponent); stdcall;
  PHostNotifyEvent = ^THostNotifyEvent;
  THostNotifyEvent = record
    Code: Pointer;
    Data: Pointer;
  end;

  IHostWinControl = interface;
  IHostForm = interface;
  IHostMenuItem = interface;
  IHostImageList = interface;
  IHostBitmap = interface;

  IHostComponent = interface(IUnknown)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD01}']
    function GetName: TBStrResult; stdcall;
    procedure SetName(Name: PWideChar); stdcall;
    function GetClassName: TBStrResult; stdcall;
    function FindComponent(Name: PWideChar; out Obj: IHostComponent): HResult; stdcall;
    function GetComponentCount: LongInt; stdcall;
    function GetComponent(Index: LongInt; out Obj: IHostComponent): HResult; stdcall;
  end;

  IHostControl = interface(IHostComponent)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD02}']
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
    function GetParent(out Obj: IHostWinControl): HResult; stdcall;
    function GetVisible: LongBool; stdcall;
  end;

  IHostWinControl = interface(IHostControl)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD03}']
    function GetHandle: HWND; stdcall;
    function GetControlCount: LongInt; stdcall;
    function GetControl(Index: LongInt; out Obj: IHostControl): HResult; stdcall;
  end;

  IHostForm = interface(IHostWinControl)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD04}']
    function GetWindowState: LongInt; stdcall;
    procedure SetWindowState(Value: LongInt); stdcall;
    function GetActive: LongBool; stdcall;
    procedure BringToFront; stdcall;
    procedure GetOnShow(Handler: PHostNotifyEvent); stdcall;
    procedure SetOnShow(Handler: PHostNotifyEvent); stdcall;
    procedure GetOnDestroy(Handler: PHostNotifyEvent); stdcall;
    procedure SetOnDestroy(Handler: PHostNotifyEvent); stdcall;
    function GetMonitor: THandle; stdcall;
  end;

  IHostApplication = interface(IHostComponent)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD05}']
    function GetHandle: HWND; stdcall;
    function GetActive: LongBool; stdcall;
    procedure ProcessMessages; stdcall;
    function MessageBox(Text, Caption: PWideChar; Flags: LongInt): LongInt; stdcall;
    function GetMainForm(out Obj: IHostForm): HResult; stdcall;
    procedure HandleError(ErrorClass, Message, SourcePath: PWideChar; Line: LongInt); stdcall;
  end;

  IHostMenuItem = interface(IHostComponent)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD06}']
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
    function GetCount: LongInt; stdcall;
    function GetItem(Index: LongInt; out Obj: IHostMenuItem): HResult; stdcall;
    function Add(const Item: IHostMenuItem): HResult; stdcall;
    function Insert(Index: LongInt; const Item: IHostMenuItem): HResult; stdcall;
    function Remove(const Item: IHostMenuItem): HResult; stdcall;
    function Find(Caption: PWideChar; out Obj: IHostMenuItem): HResult; stdcall;
    function GetMenuIndex: LongInt; stdcall;
    function GetParent(out Obj: IHostMenuItem): HResult; stdcall;
    procedure Click; stdcall;
  end;

  IHostMainMenu = interface(IHostComponent)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD07}']
    function GetItems(out Obj: IHostMenuItem): HResult; stdcall;
    function GetImages(out Obj: IHostImageList): HResult; stdcall;
  end;

  IHostBitmap = interface(IUnknown)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD08}']
    function LoadFromResourceName(Instance: THandle; Name: PWideChar): HResult; stdcall;
    function GetWidth: LongInt; stdcall;
    function GetHeight: LongInt; stdcall;
  end;

  IHostImageList = interface(IHostComponent)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD09}']
    function GetMasked: LongBool; stdcall;
    procedure SetMasked(Value: LongBool); stdcall;
    function AddMasked(const Bitmap: IHostBitmap; TransparentColor: Cardinal; Index: PLongInt): HResult; stdcall;
    function GetCount: LongInt; stdcall;
  end;

  IHostAction = interface(IHostComponent)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD0A}']
    function GetCaption: TBStrResult; stdcall;
    procedure SetCaption(Caption: PWideChar); stdcall;
    function GetTag: LongInt; stdcall;
    procedure SetTag(Value: LongInt); stdcall;
  end;

  IHostVCLServices = interface(IUnknown)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD0B}']
    function GetApplication(out Obj: IHostApplication): HResult; stdcall;
    function CreateMenuItem(out Obj: IHostMenuItem): HResult; stdcall;
    function CreateBitmap(out Obj: IHostBitmap): HResult; stdcall;
  end;

  IHostServices = interface(IUnknown)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD0C}']
  end;

  IHostOTAServices = interface(IUnknown)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD0D}']
  end;

  IHostEditor = interface;
  IHostEditView = interface;
  IHostEditBuffer = interface;

  IHostModule = interface(IUnknown)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD0E}']
    function GetFileName: TBStrResult; stdcall;
    function GetModuleFileCount: LongInt; stdcall;
    function GetModuleFileEditor(Index: LongInt; out Obj: IHostEditor): HResult; stdcall;
  end;

  IHostModuleServices = interface(IUnknown)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD0F}']
    function CurrentModule(out Obj: IHostModule): HResult; stdcall;
    function FindModule(FileName: PWideChar; out Obj: IHostModule): HResult; stdcall;
    function GetModuleCount: LongInt; stdcall;
    function GetModule(Index: LongInt; out Obj: IHostModule): HResult; stdcall;
  end;

  IHostEditor = interface(IUnknown)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD10}']
    function GetFileName: TBStrResult; stdcall;
    procedure Show; stdcall;
  end;

  IHostSourceEditor = interface(IHostEditor)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD11}']
    function GetEditViewCount: LongInt; stdcall;
    function GetEditView(Index: LongInt; out Obj: IHostEditView): HResult; stdcall;
  end;

  IHostFormEditor = interface(IHostEditor)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD12}']
  end;

  IHostEditBuffer = interface(IHostSourceEditor)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD13}']
  end;

  IHostEditView = interface(IUnknown)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD14}']
    procedure GetCursorPos(Pos: PHostEditPos); stdcall;
    procedure SetCursorPos(Pos: PHostEditPos); stdcall;
    procedure MoveViewToCursor; stdcall;
    procedure MoveCursorToView; stdcall;
    procedure GetViewSize(Cols, Rows: PLongInt); stdcall;
    procedure GetTopPos(Pos: PHostEditPos); stdcall;
    procedure SetTopPos(Pos: PHostEditPos); stdcall;
    procedure Paint; stdcall;
    function GetBuffer(out Obj: IHostEditBuffer): HResult; stdcall;
  end;

  IHostEditActions = interface(IUnknown)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD15}']
    procedure SwapSourceFormView; stdcall;
  end;

  IHostEditorServices = interface(IUnknown)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD16}']
    function GetTopBuffer(out Obj: IHostEditBuffer): HResult; stdcall;
    function GetTopView(out Obj: IHostEditView): HResult; stdcall;
  end;

  IHostActionServices = interface(IUnknown)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD17}']
    function OpenFile(FileName: PWideChar): LongBool; stdcall;
  end;

  IHostDebuggerServices = interface(IUnknown)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD18}']
    function GetProcessCount: LongInt; stdcall;
  end;

  IHostMessageServices = interface(IUnknown)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD19}']
    procedure AddTitleMessage(MessageStr: PWideChar); stdcall;
    procedure AddToolMessage(FileName, MessageStr, PrefixStr: PWideChar; LineNumber, ColumnNumber: LongInt); stdcall;
  end;

  IHostNTAServices = interface(IUnknown)
    ['{7E3A0001-0000-4000-8000-5A7D0000AD1A}']
    function GetMainMenu(out Obj: IHostMainMenu): HResult; stdcall;
  end;

  TZTWizardTerminateProc = procedure; stdcall;
  { The plug-in's entry; it sets Terminate when it installed itself. }
  TZTWizardInitProc = function(const Services: IHostServices; RegisterProc: Pointer;
    var Terminate: TZTWizardTerminateProc): LongBool; stdcall;

const
  ZT_E_MENU_INSERTED_TWICE = HResult($80040201);
  ZT_E_MENU_NOT_CHILD = HResult($80040202);
  ZT_E_INDEX = HResult($80040203);
  ZT_E_RESOURCE_NOT_FOUND = HResult($80040204);
  ZT_E_INVALID_IMAGE = HResult($80040205);

{ The identifier the plug-in of Generation asks for Kind (the null GUID for
  an unknown generation). }
function HostIID(Kind: TZTHostKind; Generation: Integer): TGUID;
{ The kind that Iid names in Generation; hkNone when it names none. }
function HostKindOf(const Iid: TGUID; Generation: Integer): TZTHostKind;

{ A BSTR copy of S for a string result (nil for an empty one). }
function HostBStr(const S: WideString): TBStrResult;

implementation

uses
  SysUtils;

function SysAllocStringLen(P: PWideChar; Len: Cardinal): Pointer; stdcall; external 'oleaut32.dll';

{$I ZTHostGenerations.inc}

function HostIID(Kind: TZTHostKind; Generation: Integer): TGUID;
const
  OTAServices: TGUID = '{B75C0CE3-EEA6-11D1-9504-00608CCBF153}';
  ZTOTAMessageServices: TGUID = '{AAAAAAAA-D1F7-48A0-8BB0-F49CF60FB815}';
var
  K, G: Byte;
begin
  FillChar(Result, SizeOf(Result), 0);
  if Kind = hkOTAServices then
    Result := OTAServices
  else if Kind = hkZTOTAMessageServices then
    Result := ZTOTAMessageServices
  else if IsGeneration(Generation) and (Kind <> hkNone) then
  begin
    K := Ord(Kind);
    G := Generation;
    Result.D1 := $5A7D0000 or (Cardinal(K) shl 8) or G;
    Result.D2 := $1DE0;
    Result.D3 := $4C00 or G;
    Result.D4[0] := $9A; Result.D4[1] := $61; Result.D4[2] := $3C; Result.D4[3] := $2E;
    Result.D4[4] := $5B; Result.D4[5] := G; Result.D4[6] := $7E; Result.D4[7] := K;
  end;
end;

function HostKindOf(const Iid: TGUID; Generation: Integer): TZTHostKind;
var
  K: TZTHostKind;
  Id: TGUID;
begin
  for K := Succ(hkNone) to High(TZTHostKind) do
  begin
    Id := HostIID(K, Generation);
    if CompareMem(@Id, @Iid, SizeOf(TGUID)) and (Id.D1 <> 0) then
    begin
      Result := K;
      Exit;
    end;
  end;
  Result := hkNone;
end;

function HostBStr(const S: WideString): TBStrResult;
begin
  if S = '' then
    Result := nil
  else
    Result := SysAllocStringLen(PWideChar(S), Length(S));
end;

end.
