{ The menus part of the component host: menu items (with their click
  notification and the items the plug-in makes and puts in a menu), the
  main menu and actions. }
unit ZTAdapterMenus;

{$I ZTIDEGeneration.inc}

interface

uses
  Windows, SysUtils, Classes, Menus, ActnList, ZTHostIntf, ZTAdapterHostBase, ZTAdapterComponentBase,
  ZTAdapterForms;

type
  TZTMenusPart = class(TZTFormsPart, IHostMenuItem, IHostMainMenu, IHostAction)
  private
    function Item: TMenuItem;
  protected
    function ValueOf(Which: TZTValue): LongInt; override;
    procedure StoreValue(Which: TZTValue; Value: LongInt); override;
    function TextOf(Which: TZTText): TBStrResult; override;
    procedure StoreText(Which: TZTText; Value: PWideChar); override;
    function ListCount(Relation: TZTRelation): LongInt; override;
    function Related(Relation: TZTRelation; Index: LongInt; Name: PWideChar): TComponent; override;
    procedure Run(Command: TZTCommand); override;
    function Event(Kind: TZTEventKind): TNotifyEvent; override;
    procedure SetEvent(Kind: TZTEventKind; const Value: TNotifyEvent); override;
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
    { IHostAction }
    function ActionGetCaption: TBStrResult; stdcall;
    function IHostAction.GetCaption = ActionGetCaption;
    procedure ActionSetCaption(Caption: PWideChar); stdcall;
    procedure IHostAction.SetCaption = ActionSetCaption;
  end;

implementation

function TZTMenusPart.Item: TMenuItem;
begin
  Result := TMenuItem(FComponent);
end;

function TZTMenusPart.ValueOf(Which: TZTValue): LongInt;
begin
  case Which of
    zvShortCut: Result := Item.ShortCut;
    zvTag: Result := FComponent.Tag;
    zvImageIndex: Result := Item.ImageIndex;
    zvItemCount: Result := Item.Count;
    zvMenuIndex: Result := Item.MenuIndex;
  else
    Result := inherited ValueOf(Which);
  end;
end;

procedure TZTMenusPart.StoreValue(Which: TZTValue; Value: LongInt);
begin
  case Which of
    zvShortCut: Item.ShortCut := TShortCut(Value);
    zvTag: FComponent.Tag := Value;
    zvImageIndex: Item.ImageIndex := Value;
  else
    inherited StoreValue(Which, Value);
  end;
end;

function TZTMenusPart.TextOf(Which: TZTText): TBStrResult;
begin
  case Which of
    ztItemCaption: Result := BStr(Item.Caption);
    ztActionCaption: Result := BStr(TCustomAction(FComponent).Caption);
  else
    Result := inherited TextOf(Which);
  end;
end;

procedure TZTMenusPart.StoreText(Which: TZTText; Value: PWideChar);
begin
  case Which of
    ztItemCaption: Item.Caption := Text(Value);
    ztActionCaption: TCustomAction(FComponent).Caption := Text(Value);
  else
    inherited StoreText(Which, Value);
  end;
end;

function TZTMenusPart.ListCount(Relation: TZTRelation): LongInt;
begin
  if Relation = zrItem then
    Result := Item.Count
  else
    Result := inherited ListCount(Relation);
end;

function TZTMenusPart.Related(Relation: TZTRelation; Index: LongInt; Name: PWideChar): TComponent;
begin
  case Relation of
    zrItem: Result := Item.Items[Index];
    zrFoundItem: Result := Item.Find(Text(Name));
    zrItemParent: Result := Item.Parent;
    zrMenuItems: Result := TMenu(FComponent).Items;
    zrMenuImages: Result := TMenu(FComponent).Images;
  else
    Result := inherited Related(Relation, Index, Name);
  end;
end;

procedure TZTMenusPart.Run(Command: TZTCommand);
begin
  if Command = zcClick then
    Item.Click
  else
    inherited Run(Command);
end;

function TZTMenusPart.Event(Kind: TZTEventKind): TNotifyEvent;
begin
  if Kind = ekClick then
    Result := Item.OnClick
  else
    Result := inherited Event(Kind);
end;

procedure TZTMenusPart.SetEvent(Kind: TZTEventKind; const Value: TNotifyEvent);
begin
  if Kind = ekClick then
    Item.OnClick := Value
  else
    inherited SetEvent(Kind, Value);
end;

function TZTMenusPart.GetCaption: TBStrResult;
begin
  Result := ReadText(ztItemCaption);
end;

procedure TZTMenusPart.SetCaption(Caption: PWideChar);
begin
  WriteText(ztItemCaption, Caption);
end;

function TZTMenusPart.GetShortCut: Word;
begin
  Result := Word(ReadValue(zvShortCut));
end;

procedure TZTMenusPart.SetShortCut(Value: Word);
begin
  WriteValue(zvShortCut, Value);
end;

function TZTMenusPart.GetTag: LongInt;
begin
  Result := ReadValue(zvTag);
end;

procedure TZTMenusPart.SetTag(Value: LongInt);
begin
  WriteValue(zvTag, Value);
end;

function TZTMenusPart.GetImageIndex: LongInt;
begin
  Result := ReadValue(zvImageIndex);
end;

procedure TZTMenusPart.SetImageIndex(Value: LongInt);
begin
  WriteValue(zvImageIndex, Value);
end;

procedure TZTMenusPart.GetOnClick(Handler: PHostNotifyEvent);
begin
  ReadHandler(ekClick, Handler);
end;

procedure TZTMenusPart.SetOnClick(Handler: PHostNotifyEvent);
begin
  WriteHandler(ekClick, Handler);
end;

function TZTMenusPart.ItemGetCount: LongInt;
begin
  Result := ReadValue(zvItemCount);
end;

function TZTMenusPart.GetItem(Index: LongInt; out Obj: IHostMenuItem): HResult;
begin
  Result := GiveRelated(zrItem, Obj, Index);
end;

function TZTMenusPart.Add(const Item: IHostMenuItem): HResult;
begin
  try
    Result := Insert(Self.Item.Count, Item);
  except
    Result := E_FAIL;
  end;
end;

{ The item's host; nil for an item the plug-in did not get from us. }
function ItemHost(const Item: IHostMenuItem): TZTMenusPart;
var
  Obj: TObject;
begin
  Result := nil;
  Obj := HostOf(Item);
  if (Obj is TZTMenusPart) and (TZTMenusPart(Obj).FComponent <> nil) and
    InheritsFromName(TZTMenusPart(Obj).FComponent.ClassType, 'TMenuItem') then
    Result := TZTMenusPart(Obj);
end;

function TZTMenusPart.Insert(Index: LongInt; const Item: IHostMenuItem): HResult;
var
  Child: TZTMenusPart;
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

function TZTMenusPart.Remove(const Item: IHostMenuItem): HResult;
var
  Child: TZTMenusPart;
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

function TZTMenusPart.Find(Caption: PWideChar; out Obj: IHostMenuItem): HResult;
begin
  Result := GiveRelated(zrFoundItem, Obj, 0, Caption);
end;

function TZTMenusPart.GetMenuIndex: LongInt;
begin
  Result := ReadValue(zvMenuIndex);
end;

function TZTMenusPart.ItemGetParent(out Obj: IHostMenuItem): HResult;
begin
  Result := GiveRelated(zrItemParent, Obj);
end;

procedure TZTMenusPart.Click;
begin
  Perform(zcClick);
end;

function TZTMenusPart.GetItems(out Obj: IHostMenuItem): HResult;
begin
  Result := GiveRelated(zrMenuItems, Obj);
end;

function TZTMenusPart.GetImages(out Obj: IHostImageList): HResult;
begin
  Result := GiveRelated(zrMenuImages, Obj);
end;

function TZTMenusPart.ActionGetCaption: TBStrResult;
begin
  Result := ReadText(ztActionCaption);
end;

procedure TZTMenusPart.ActionSetCaption(Caption: PWideChar);
begin
  WriteText(ztActionCaption, Caption);
end;

end.
