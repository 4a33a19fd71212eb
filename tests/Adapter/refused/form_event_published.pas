{ Must compile: the same event through TForm, which publishes it, and
  through a descendant of TCustomForm declared here (as the adapter reaches
  it). }
program form_event_published;

{$I ZTStubMode.inc}

uses
  Classes, Forms;

type
  TFormEvents = class(TCustomForm);

var
  Handler: TNotifyEvent;
begin
  Handler := TForm(nil).OnShow;
  Handler := TFormEvents(nil).OnDestroy;
  if Assigned(Handler) then
    Halt(1);
end.
