{ Stand-in for the IDE's menu classes (adapter builds with Free Pascal
  outside the IDE). Written for this project. }
unit Menus;

{$I ZTStubMode.inc}

interface

uses
  SysUtils, Classes, ImgList;

type
  TShortCut = Word;
  EMenuError = class(Exception);

  TMenuItem = class(TComponent)
  private
    FCaption: string;
    FShortCut: TShortCut;
    FImageIndex: Integer;
    FOnClick: TNotifyEvent;
    FItems: TList;
    FParent: TMenuItem;
    function GetCount: Integer;
    function GetItem(Index: Integer): TMenuItem;
    function GetMenuIndex: Integer;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
    procedure Add(Item: TMenuItem);
    procedure Insert(Index: Integer; Item: TMenuItem);
    procedure Remove(Item: TMenuItem);
    function Find(ACaption: string): TMenuItem;
    procedure Click; virtual;
    property Caption: string read FCaption write FCaption;
    property ShortCut: TShortCut read FShortCut write FShortCut;
    property ImageIndex: Integer read FImageIndex write FImageIndex;
    property OnClick: TNotifyEvent read FOnClick write FOnClick;
    property Count: Integer read GetCount;
    property Items[Index: Integer]: TMenuItem read GetItem; default;
    property MenuIndex: Integer read GetMenuIndex;
    property Parent: TMenuItem read FParent;
  end;

  TMenu = class(TComponent)
  private
    FItems: TMenuItem;
    FImages: TCustomImageList;
  public
    constructor Create(AOwner: TComponent); override;
    destructor Destroy; override;
    property Items: TMenuItem read FItems;
    property Images: TCustomImageList read FImages write FImages;
  end;

  TMainMenu = class(TMenu);

{ Caption without its '&' accelerator marks ("&&" keeps one '&'). }
function StripHotkey(const Text: string): string;

implementation

function StripHotkey(const Text: string): string;
var
  I: Integer;
begin
  Result := '';
  I := 1;
  while I <= Length(Text) do
  begin
    if Text[I] = '&' then
      Inc(I);
    if I <= Length(Text) then
      Result := Result + Text[I];
    Inc(I);
  end;
end;

constructor TMenuItem.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FItems := TList.Create;
  FImageIndex := -1;
end;

destructor TMenuItem.Destroy;
begin
  while FItems.Count > 0 do
    TMenuItem(FItems[FItems.Count - 1]).Free;
  if FParent <> nil then
    FParent.Remove(Self);
  FItems.Free;
  inherited Destroy;
end;

function TMenuItem.GetCount: Integer;
begin
  Result := FItems.Count;
end;

function TMenuItem.GetItem(Index: Integer): TMenuItem;
begin
  if (Index < 0) or (Index >= FItems.Count) then
    raise EMenuError.Create('Menu index out of range');
  Result := TMenuItem(FItems[Index]);
end;

function TMenuItem.GetMenuIndex: Integer;
begin
  if FParent = nil then
    Result := -1
  else
    Result := FParent.FItems.IndexOf(Self);
end;

procedure TMenuItem.Add(Item: TMenuItem);
begin
  Insert(FItems.Count, Item);
end;

procedure TMenuItem.Insert(Index: Integer; Item: TMenuItem);
begin
  if Item.FParent <> nil then
    raise EMenuError.Create('Menu inserted twice');
  if (Index < 0) or (Index > FItems.Count) then
    raise EMenuError.Create('Menu index out of range');
  FItems.Insert(Index, Item);
  Item.FParent := Self;
end;

procedure TMenuItem.Remove(Item: TMenuItem);
var
  I: Integer;
begin
  I := FItems.IndexOf(Item);
  if I < 0 then
    raise EMenuError.Create('Sub-menu is not in menu');
  FItems.Delete(I);
  Item.FParent := nil;
end;

function TMenuItem.Find(ACaption: string): TMenuItem;
var
  I: Integer;
begin
  ACaption := StripHotkey(ACaption);
  for I := 0 to FItems.Count - 1 do
  begin
    Result := TMenuItem(FItems[I]);
    if {$IFDEF ZT_UTF16_IDE}UnicodeSameText{$ELSE}AnsiSameText{$ENDIF}(ACaption, StripHotkey(Result.Caption)) then
      Exit;
  end;
  Result := nil;
end;

procedure TMenuItem.Click;
begin
  if Assigned(FOnClick) then
    FOnClick(Self);
end;

constructor TMenu.Create(AOwner: TComponent);
begin
  inherited Create(AOwner);
  FItems := TMenuItem.Create(Self);
end;

destructor TMenu.Destroy;
begin
  inherited Destroy;
end;

end.
