{ Must not compile: a form's show event is protected in TCustomForm. }
program form_event_protected;

{$I ZTStubMode.inc}

uses
  Classes, Forms;

var
  Handler: TNotifyEvent;
begin
  Handler := TCustomForm(nil).OnShow;
end.
