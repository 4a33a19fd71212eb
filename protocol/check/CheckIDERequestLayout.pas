{ Checks the layout of TIDENotifierData in TAVOSWIDERequest.pas: its size,
  every field's offset and the size of the enumeration and set types. Prints
  one line per mismatch and exits with 1 when there is one. Build it in this
  folder with the unit's folder on the unit path: fpc -Fu.. CheckIDERequestLayout.pas }
program CheckIDERequestLayout;

{$IFDEF FPC}
  {$MODE DELPHI}
{$ENDIF}

uses
  TAVOSWIDERequest;

var
  Failures: Integer;
  Rec: TIDENotifierData;

procedure Expect(const What: string; Actual, Expected: PtrUInt);
begin
  if Actual <> Expected then
  begin
    WriteLn(What, ' is ', Actual, ', expected ', Expected);
    Inc(Failures);
  end;
end;

function OffsetOf(Field: Pointer): PtrUInt;
begin
  Result := PtrUInt(Field) - PtrUInt(@Rec);
end;

begin
  Failures := 0;
  Expect('SizeOf(TIDENotifierData)', SizeOf(TIDENotifierData), 8212);
  Expect('SizeOf(TIDENotifierCmd)', SizeOf(TIDENotifierCmd), 1);
  Expect('SizeOf(TIDENotifierFlags)', SizeOf(TIDENotifierFlags), 1);
  Expect('SizeOf(WideChar)', SizeOf(WideChar), 2);
  Expect('offset of FileName', OffsetOf(@Rec.FileName), 0);
  Expect('offset of Flags', OffsetOf(@Rec.Flags), 8194);
  Expect('offset of Reserved1', OffsetOf(@Rec.Reserved1), 8195);
  Expect('offset of IDEVersion', OffsetOf(@Rec.IDEVersion), 8196);
  Expect('offset of Cmd', OffsetOf(@Rec.Cmd), 8200);
  Expect('offset of Reserved2', OffsetOf(@Rec.Reserved2), 8201);
  Expect('offset of ColNo', OffsetOf(@Rec.ColNo), 8204);
  Expect('offset of LineNo', OffsetOf(@Rec.LineNo), 8208);
  Expect('Ord(incReloadTranslation)', Ord(incReloadTranslation), 3);
  Rec.Flags := [infBringToForeground];
  Expect('byte of [infBringToForeground]', PByte(@Rec.Flags)^, 1);
  Expect('TAVOSWIDEWindowTag', TAVOSWIDEWindowTag, 420673591);
  if Failures = 0 then
    WriteLn('TIDENotifierData: 8212 bytes, every offset as on the wire');
  if Failures > 0 then
    Halt(1);
end.
