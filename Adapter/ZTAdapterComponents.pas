{ The component host, complete: one object per component of the IDE,
  offering the interfaces of its class (the parts in ZTAdapterComponentBase,
  ZTAdapterForms, ZTAdapterMenus and ZTAdapterImages), and its lifetime: made
  on first sight of a component, told when the IDE frees it. }
unit ZTAdapterComponents;

{$I ZTIDEGeneration.inc}

interface

uses
  SysUtils, Classes, Menus, ZTHostIntf, ZTAdapterHostBase, ZTAdapterImages;

type
  TZTComponentHost = class(TZTImagesPart)
  private
    procedure ComponentFreed;
  protected
    function Offers(Kind: TZTHostKind): Boolean; override;
  public
    destructor Destroy; override;
  end;

  { Tells the component hosts when their component goes. }
  TZTFreeWatch = class(TComponent)
  protected
    procedure Notification(AComponent: TComponent; Operation: TOperation); override;
  end;

{ The host of C (one per component); nil for nil. }
function ComponentHost(C: TComponent): TZTComponentHost;
{ The host of a new menu item of the plug-in's, which lives while the
  plug-in references it or it is in a menu. }
function NewMenuItemHost: TZTComponentHost;

implementation

var
  FreeWatch: TZTFreeWatch = nil;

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

function NewMenuItemHost: TZTComponentHost;
begin
  Result := ComponentHost(TMenuItem.Create(nil));
  Result.FOwnsComponent := True;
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

initialization
finalization
  FreeAndNil(FreeWatch);
end.
