{ Must not compile for Delphi 6: the edit actions' "60" version is the
  later generations' name for what Delphi 6 declares unversioned. }
program edit_actions_60;

{$I ZTStubMode.inc}

uses
  ToolsAPI;

var
  Actions: IOTAEditActions60;
begin
  Actions.SwapSourceFormView;
end.
