{ Must not compile: the application's Active is read-only outside the mock
  IDE, as in the class library. }
program application_active_read_only;

{$I ZTStubMode.inc}

uses
  Forms;

begin
  Application.Active := True;
end.
