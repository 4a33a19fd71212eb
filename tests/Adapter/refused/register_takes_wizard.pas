{ Must not compile: the register procedure takes the wizard interface, not
  any interface. }
program register_takes_wizard;

{$I ZTStubMode.inc}

uses
  ToolsAPI;

var
  Register: TWizardRegisterProc;
  Anything: IUnknown;
begin
  Register := nil;
  Anything := nil;
  Register(Anything);
end.
