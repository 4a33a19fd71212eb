{ The images of the component host's family: the bitmaps the plug-in makes
  (a host of their own) and the images part of the component host, the
  image lists. }
unit ZTAdapterImages;

{$I ZTIDEGeneration.inc}

interface

uses
  Windows, SysUtils, Classes, Graphics, ImgList, ZTHostIntf, ZTAdapterHostBase, ZTAdapterComponentBase,
  ZTAdapterMenus;

type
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

  TZTImagesPart = class(TZTMenusPart, IHostImageList)
  protected
    function ValueOf(Which: TZTValue): LongInt; override;
    procedure StoreValue(Which: TZTValue; Value: LongInt); override;
    { IHostImageList }
    function GetMasked: LongBool; stdcall;
    procedure SetMasked(Value: LongBool); stdcall;
    function AddMasked(const Bitmap: IHostBitmap; TransparentColor: Cardinal; Index: PLongInt): HResult; stdcall;
    function ImagesGetCount: LongInt; stdcall;
    function IHostImageList.GetCount = ImagesGetCount;
  end;

{ A host over a new, empty bitmap of the plug-in's. }
function NewBitmapHost: TZTBitmapHost;

implementation

function NewBitmapHost: TZTBitmapHost;
begin
  Result := TZTBitmapHost.Create;
  Result.FBitmap := TBitmap.Create;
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

{ ---- TZTImagesPart ---- }

function TZTImagesPart.ValueOf(Which: TZTValue): LongInt;
begin
  case Which of
    zvMasked: Result := Ord(TCustomImageList(FComponent).Masked);
    zvImageCount: Result := TCustomImageList(FComponent).Count;
  else
    Result := inherited ValueOf(Which);
  end;
end;

procedure TZTImagesPart.StoreValue(Which: TZTValue; Value: LongInt);
begin
  if Which = zvMasked then
    TCustomImageList(FComponent).Masked := Value <> 0
  else
    inherited StoreValue(Which, Value);
end;

function TZTImagesPart.GetMasked: LongBool;
begin
  Result := ReadValue(zvMasked) <> 0;
end;

procedure TZTImagesPart.SetMasked(Value: LongBool);
begin
  WriteValue(zvMasked, Ord(Value));
end;

function TZTImagesPart.AddMasked(const Bitmap: IHostBitmap; TransparentColor: Cardinal; Index: PLongInt): HResult;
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

function TZTImagesPart.ImagesGetCount: LongInt;
begin
  Result := ReadValue(zvImageCount);
end;

end.
