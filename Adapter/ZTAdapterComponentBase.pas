{ The base of the component host: one object per component of the IDE,
  offering the interfaces of its class. As one object plays every family, the
  class is built in parts, one unit per family: this base (the component
  itself and the plug-in's notification handlers), then the forms part
  (ZTAdapterForms), the menus part (ZTAdapterMenus) and the images part
  (ZTAdapterImages); ZTAdapterComponents completes it with its lifetime.
  The catch stays in one place per kind of access: ReadValue and WriteValue
  for the scalar properties, ReadText and WriteText for the texts,
  GiveRelated for the components reached from a component, Perform for the
  commands. Each part overrides the virtual methods behind them for its own
  members and hands the others on; its interface methods hand on to them. }
unit ZTAdapterComponentBase;

{$I ZTIDEGeneration.inc}

interface

uses
  Windows, SysUtils, Classes, ZTHostIntf, ZTAdapterHostBase;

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
  { What the plug-in has a component do. }
  TZTCommand = (zcBringToFront, zcProcessMessages, zcClick);

  TZTComponentHostBase = class(TZTHostObject, IHostComponent)
  protected
    FComponent: TComponent;
    FOwnsComponent: Boolean;
    { The menu this item (one the plug-in made) is in holds a reference. }
    FMenuReference: Boolean;
    FHandlers: array[TZTEventKind] of THostNotifyEvent;
    FForeign: array[TZTEventKind] of TNotifyEvent;
    { The members of each part, which may raise: the base answers for the
      component's own and gives the neutral value for the others. }
    function ValueOf(Which: TZTValue): LongInt; virtual;
    procedure StoreValue(Which: TZTValue; Value: LongInt); virtual;
    function TextOf(Which: TZTText): TBStrResult; virtual;
    procedure StoreText(Which: TZTText; Value: PWideChar); virtual;
    function ListCount(Relation: TZTRelation): LongInt; virtual;
    function Related(Relation: TZTRelation; Index: LongInt; Name: PWideChar): TComponent; virtual;
    procedure Run(Command: TZTCommand); virtual;
    function Event(Kind: TZTEventKind): TNotifyEvent; virtual;
    procedure SetEvent(Kind: TZTEventKind; const Value: TNotifyEvent); virtual;
    { The same, with the catch. }
    function ReadValue(Which: TZTValue): LongInt;
    procedure WriteValue(Which: TZTValue; Value: LongInt);
    function ReadText(Which: TZTText): TBStrResult;
    procedure WriteText(Which: TZTText; Value: PWideChar);
    function GiveRelated(Relation: TZTRelation; out Obj; Index: LongInt = 0; Name: PWideChar = nil): HResult;
    procedure Perform(Command: TZTCommand);
    procedure ReadHandler(Kind: TZTEventKind; Handler: PHostNotifyEvent);
    procedure WriteHandler(Kind: TZTEventKind; Handler: PHostNotifyEvent);
    procedure Notify(Kind: TZTEventKind; Sender: TObject);
    procedure ClickProxy(Sender: TObject);
    procedure ShowProxy(Sender: TObject);
    procedure DestroyProxy(Sender: TObject);
    function ProxyOf(Kind: TZTEventKind): TNotifyEvent;
    { IHostComponent }
    function GetName: TBStrResult; stdcall;
    procedure SetName(Name: PWideChar); stdcall;
    function GetClassName: TBStrResult; stdcall;
    function FindComponent(Name: PWideChar; out Obj: IHostComponent): HResult; stdcall;
    function GetComponentCount: LongInt; stdcall;
    function GetComponent(Index: LongInt; out Obj: IHostComponent): HResult; stdcall;
  end;

{ Gives back every notification handler of the plug-in still set on an IDE
  object (before the plug-in's library is unloaded). }
procedure DetachPluginHandlers;

implementation

uses
  ZTAdapterComponents;

{ ---- the members of the component itself ---- }

function TZTComponentHostBase.ValueOf(Which: TZTValue): LongInt;
begin
  if Which = zvComponentCount then
    Result := FComponent.ComponentCount
  else
    Result := 0;
end;

procedure TZTComponentHostBase.StoreValue(Which: TZTValue; Value: LongInt);
begin
end;

function TZTComponentHostBase.TextOf(Which: TZTText): TBStrResult;
begin
  case Which of
    ztName: Result := BStr(string(FComponent.Name));
    ztClassName: Result := BStr(string(FComponent.ClassName));
  else
    Result := nil;
  end;
end;

procedure TZTComponentHostBase.StoreText(Which: TZTText; Value: PWideChar);
begin
  if Which = ztName then
    FComponent.Name := TRtlString(Text(Value));
end;

{ The length of the list that Relation indexes (0 for the other relations). }
function TZTComponentHostBase.ListCount(Relation: TZTRelation): LongInt;
begin
  if Relation = zrComponent then
    Result := FComponent.ComponentCount
  else
    Result := 0;
end;

function TZTComponentHostBase.Related(Relation: TZTRelation; Index: LongInt; Name: PWideChar): TComponent;
begin
  case Relation of
    zrComponent: Result := FComponent.Components[Index];
    zrNamedComponent: Result := FComponent.FindComponent(TRtlString(Text(Name)));
  else
    Result := nil;
  end;
end;

procedure TZTComponentHostBase.Run(Command: TZTCommand);
begin
end;

function TZTComponentHostBase.Event(Kind: TZTEventKind): TNotifyEvent;
begin
  Result := nil;
end;

procedure TZTComponentHostBase.SetEvent(Kind: TZTEventKind; const Value: TNotifyEvent);
begin
end;

{ ---- the catch ---- }

{ One scalar property; when the IDE raises, 0 (-1 for the positions of an
  image and an item). }
function TZTComponentHostBase.ReadValue(Which: TZTValue): LongInt;
begin
  try
    Result := ValueOf(Which);
  except
    if Which in [zvImageIndex, zvMenuIndex] then
      Result := -1
    else
      Result := 0;
  end;
end;

procedure TZTComponentHostBase.WriteValue(Which: TZTValue; Value: LongInt);
begin
  try
    StoreValue(Which, Value);
  except
  end;
end;

function TZTComponentHostBase.ReadText(Which: TZTText): TBStrResult;
begin
  try
    Result := TextOf(Which);
  except
    Result := nil;
  end;
end;

procedure TZTComponentHostBase.WriteText(Which: TZTText; Value: PWideChar);
begin
  try
    StoreText(Which, Value);
  except
  end;
end;

{ Obj set to the host of the component Relation names (S_FALSE when there
  is none); ZT_E_INDEX for a position outside its list. }
function TZTComponentHostBase.GiveRelated(Relation: TZTRelation; out Obj; Index: LongInt; Name: PWideChar): HResult;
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

procedure TZTComponentHostBase.Perform(Command: TZTCommand);
begin
  try
    Run(Command);
  except
  end;
end;

{ ---- IHostComponent ---- }

function TZTComponentHostBase.GetName: TBStrResult;
begin
  Result := ReadText(ztName);
end;

procedure TZTComponentHostBase.SetName(Name: PWideChar);
begin
  WriteText(ztName, Name);
end;

function TZTComponentHostBase.GetClassName: TBStrResult;
begin
  Result := ReadText(ztClassName);
end;

function TZTComponentHostBase.FindComponent(Name: PWideChar; out Obj: IHostComponent): HResult;
begin
  Result := GiveRelated(zrNamedComponent, Obj, 0, Name);
end;

function TZTComponentHostBase.GetComponentCount: LongInt;
begin
  Result := ReadValue(zvComponentCount);
end;

function TZTComponentHostBase.GetComponent(Index: LongInt; out Obj: IHostComponent): HResult;
begin
  Result := GiveRelated(zrComponent, Obj, Index);
end;

{ ---- notification handlers ---- }

{ The plug-in's handler (stdcall, with its context) runs behind a method of
  ours set on the IDE object; a handler that the IDE had set is handed to the
  plug-in as a stdcall trampoline with this host as context, so that it can
  be called, compared and put back. }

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
    Handler := TZTComponentHostBase(Data).FForeign[Kind];
    SenderObject := HostOf(Sender);
    if SenderObject is TZTComponentHostBase then
      SenderObject := TZTComponentHostBase(SenderObject).FComponent;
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

function TZTComponentHostBase.ProxyOf(Kind: TZTEventKind): TNotifyEvent;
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

procedure TZTComponentHostBase.ReadHandler(Kind: TZTEventKind; Handler: PHostNotifyEvent);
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

procedure TZTComponentHostBase.WriteHandler(Kind: TZTEventKind; Handler: PHostNotifyEvent);
begin
  try
    if FComponent = nil then
      Exit;
    if (Handler = nil) or (Handler^.Code = nil) then
      SetEvent(Kind, nil)
    else if Handler^.Code = ForeignCode(Kind) then
      SetEvent(Kind, TZTComponentHostBase(Handler^.Data).FForeign[Kind])
    else
    begin
      FHandlers[Kind] := Handler^;
      SetEvent(Kind, ProxyOf(Kind));
    end;
  except
  end;
end;

procedure TZTComponentHostBase.Notify(Kind: TZTEventKind; Sender: TObject);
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

procedure TZTComponentHostBase.ClickProxy(Sender: TObject);
begin
  Notify(ekClick, Sender);
end;

procedure TZTComponentHostBase.ShowProxy(Sender: TObject);
begin
  Notify(ekShow, Sender);
end;

procedure TZTComponentHostBase.DestroyProxy(Sender: TObject);
begin
  Notify(ekDestroy, Sender);
end;

{ ---- the handlers taken off ---- }

procedure DetachPluginHandlers;
const
  { The class whose objects carry each notification. }
  EventOwner: array[TZTEventKind] of TZTHostKind = (hkMenuItem, hkForm, hkForm);
var
  I: Integer;
  Host: TZTComponentHostBase;
  Kind: TZTEventKind;
begin
  for I := RegisteredCount - 1 downto 0 do
    if Registered(I) is TZTComponentHostBase then
    begin
      Host := TZTComponentHostBase(Registered(I));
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

end.
