{ Must not compile in any generation: the module's file editors are a
  property of its "50" version, not of the "40" one. }
program module_files_on_40;

{$I ZTStubMode.inc}

uses
  ToolsAPI;

var
  Module: IOTAModule40;
begin
  if Module.ModuleFileCount > 0 then
    Halt(1);
end.
