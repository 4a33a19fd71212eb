{ Stand-in for the IDE's image list class (adapter builds with Free Pascal
  outside the IDE): 16 x 16 images, counted. Written for this project. }
unit ImgList;

{$I ZTStubMode.inc}

interface

uses
  SysUtils, Classes, Graphics;

type
  EInvalidOperation = class(Exception);

  TCustomImageList = class(TComponent)
  private
    FMasked: Boolean;
    FCount: Integer;
    FOnAdd: TNotifyEvent;
  public
    function AddMasked(Image: TBitmap; MaskColor: TColor): Integer;
    property Masked: Boolean read FMasked write FMasked;
    property Count: Integer read FCount;
{$IFDEF ZT_MOCK_IDE}
    { The mock IDE's record of the images added. }
    property OnAdd: TNotifyEvent read FOnAdd write FOnAdd;
{$ENDIF}
  end;

  TImageList = class(TCustomImageList);

implementation

function TCustomImageList.AddMasked(Image: TBitmap; MaskColor: TColor): Integer;
begin
  if (Image = nil) or (Image.Width <> 16) or (Image.Height <> 16) then
    raise EInvalidOperation.Create('Invalid image size');
  Result := FCount;
  Inc(FCount);
  if Assigned(FOnAdd) then
    FOnAdd(Self);
end;

end.
