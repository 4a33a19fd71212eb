{ Stand-in for the IDE's bitmap class (adapter builds with Free Pascal
  outside the IDE). Written for this project. }
unit Graphics;

{$I ZTStubMode.inc}

interface

uses
  Windows, SysUtils, Classes;

type
  TColor = -$7FFFFFFF - 1..$7FFFFFFF;
  EResNotFound = class(Exception);

  TBitmap = class(TPersistent)
  private
    FHandle: HBITMAP;
    FWidth, FHeight: Integer;
  public
    destructor Destroy; override;
    procedure LoadFromResourceName(Instance: THandle; const ResName: string);
    property Handle: HBITMAP read FHandle;
    property Width: Integer read FWidth;
    property Height: Integer read FHeight;
  end;

implementation

destructor TBitmap.Destroy;
begin
  if FHandle <> 0 then
    DeleteObject(FHandle);
  inherited Destroy;
end;

procedure TBitmap.LoadFromResourceName(Instance: THandle; const ResName: string);
var
  Name: WideString;
  Info: Windows.TBitmap;
  Loaded: HBITMAP;
begin
  Name := WideString(ResName);
  Loaded := LoadImageW(Instance, PWideChar(Name), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
  if Loaded = 0 then
    raise EResNotFound.CreateFmt('Resource %s not found', [ResName]);
  if FHandle <> 0 then
    DeleteObject(FHandle);
  FHandle := Loaded;
  GetObject(FHandle, SizeOf(Info), @Info);
  FWidth := Info.bmWidth;
  FHeight := Info.bmHeight;
end;

end.
