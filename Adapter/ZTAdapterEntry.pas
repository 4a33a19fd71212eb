{ The adapter's wizard entry: loads the plug-in library of its generation
  from the adapter's own folder, hands it the host services object in place
  of the IDE's services, and forwards the IDE's terminate call, after which
  it unloads the plug-in. The unload never happens in the adapter's own
  detach (unit finalization), which runs under the loader lock. }
unit ZTAdapterEntry;

{$I ZTIDEGeneration.inc}

interface

uses
  Windows, SysUtils, ToolsAPI, ZTHostIntf, ZTAdapterHostBase, ZTAdapterComponentBase, ZTAdapterHost;

{$I ZTAdapterGeneration.inc}

function InitWizard(const Services: IBorlandIDEServices; RegisterProc: TWizardRegisterProc;
  var Terminate: TWizardTerminateProc): Boolean; stdcall;
{ The adapter's global services reference, read by the plug-in (no
  reference added): nil outside the time between entry and unload. }
function ZTHostServices: Pointer; stdcall;
{ How many of the adapter's host objects are alive: none after the
  terminate call, which unloads the plug-in. }
function ZTLiveHostObjects: LongInt; stdcall;

implementation

var
  PluginModule: HMODULE = 0;
  PluginTerminate: TZTWizardTerminateProc = nil;
  HostServices: IHostServices = nil;

function ZTHostServices: Pointer; stdcall;
begin
  Result := Pointer(HostServices);
end;

function ZTLiveHostObjects: LongInt; stdcall;
begin
  Result := LiveHostObjects;
end;

{ A line in the IDE's message view, when it has one. }
procedure Tell(const Text: string);
var
  Messages: IOTAMessageServices;
begin
  try
    if Supports(BorlandIDEServices, IOTAMessageServices, Messages) then
      Messages.AddTitleMessage(Text);
  except
  end;
end;

function AdapterFolder: string;
var
  Buffer: array[0..MAX_PATH] of WideChar;
begin
  SetString(Result, nil, 0);
  Buffer[GetModuleFileNameW(HInstance, Buffer, MAX_PATH)] := #0;
  Result := ExtractFilePath(string(WideString(PWideChar(@Buffer[0]))));
end;

{ Takes the plug-in's handlers off the IDE's objects and unloads the
  plug-in; the services object goes last, as the plug-in's own shutdown may
  still read the global reference. Called from the wizard entry and the
  terminate call, never under the loader lock. }
procedure UnloadPlugin;
begin
  try
    DetachPluginHandlers;
  except
  end;
  if PluginModule <> 0 then
    FreeLibrary(PluginModule);
  PluginModule := 0;
  HostServices := nil;
end;

{ The plug-in's terminate procedure, then its unload. }
procedure TerminateAdapter;
var
  Terminate: TZTWizardTerminateProc;
begin
  Terminate := PluginTerminate;
  PluginTerminate := nil;
  try
    if Assigned(Terminate) then
      Terminate;
  except
  end;
  UnloadPlugin;
end;

function InitWizard(const Services: IBorlandIDEServices; RegisterProc: TWizardRegisterProc;
  var Terminate: TWizardTerminateProc): Boolean; stdcall;
var
  Path: WideString;
  Init: TZTWizardInitProc;
begin
  Result := False;
  try
    if (Services = nil) or (PluginModule <> 0) then
      Exit;
    BorlandIDEServices := Services;
    Path := WideString(AdapterFolder + PluginLibrary);
    PluginModule := LoadLibraryW(PWideChar(Path));
    if PluginModule = 0 then
    begin
      Tell('XRLIDE adapter: cannot load ' + string(Path) + ' (error ' + string(IntToStr(GetLastError)) + ')');
      Exit;
    end;
    Init := TZTWizardInitProc(GetProcAddress(PluginModule, 'INITWIZARD0001'));
    if not Assigned(Init) then
    begin
      Tell('XRLIDE adapter: ' + string(Path) + ' has no wizard entry');
      UnloadPlugin;
      Exit;
    end;
    HostServices := CreateHostServices(PluginGeneration);
    Result := Init(HostServices, nil, PluginTerminate);
    if Result then
      Terminate := TerminateAdapter
    else
      TerminateAdapter;
  except
    Result := False;
  end;
end;

initialization
finalization
  { The IDE unloads the adapter without its terminate call only when it
    goes down itself. The plug-in then stays loaded (freeing it here would
    run its shutdown under the loader lock); only its handlers are taken
    off the IDE's objects, which would call into this library otherwise. }
  if PluginModule <> 0 then
    try
      DetachPluginHandlers;
    except
    end;
end.
