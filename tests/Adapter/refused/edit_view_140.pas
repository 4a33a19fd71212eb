{ Must not compile before BDS 8: the edit view's "140" version is not there. }
program edit_view_140;

{$I ZTStubMode.inc}

uses
  ToolsAPI;

var
  View: IOTAEditView140;
begin
  View.Paint;
end.
