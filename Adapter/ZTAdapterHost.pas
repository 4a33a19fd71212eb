{ The host object that the adapter hands to the plug-in: our host-layer
  interfaces (ZTHostIntf) played over the IDE's own services and class
  library. This unit is the services object (the IDE's services, the
  message view among them); it hands out the hosts of the editor objects
  (ZTAdapterEditors), the components (ZTAdapterComponents) and the bitmaps
  (ZTAdapterImages), over what they share (ZTAdapterHostBase). }
unit ZTAdapterHost;

{$I ZTIDEGeneration.inc}

interface

uses
  Windows, SysUtils, ToolsAPI, ZTHostIntf;

{ The services object for the plug-in of Generation over BorlandIDEServices. }
function CreateHostServices(Generation: Integer): IHostServices;

implementation

uses
  Forms, ZTAdapterHostBase, ZTAdapterEditors, ZTAdapterImages, ZTAdapterComponents;

type
  TZTServicesHost = class(TZTHostObject, IHostServices, IHostOTAServices, IHostModuleServices, IHostEditorServices,
    IHostActionServices, IHostDebuggerServices, IHostMessageServices, IHostNTAServices, IHostVCLServices)
  protected
    function Offers(Kind: TZTHostKind): Boolean; override;
    { IHostModuleServices }
    function CurrentModule(out Obj: IHostModule): HResult; stdcall;
    function FindModule(FileName: PWideChar; out Obj: IHostModule): HResult; stdcall;
    function GetModuleCount: LongInt; stdcall;
    function GetModule(Index: LongInt; out Obj: IHostModule): HResult; stdcall;
    { IHostEditorServices }
    function GetTopBuffer(out Obj: IHostEditBuffer): HResult; stdcall;
    function GetTopView(out Obj: IHostEditView): HResult; stdcall;
    { IHostActionServices }
    function OpenFile(FileName: PWideChar): LongBool; stdcall;
    { IHostDebuggerServices }
    function GetProcessCount: LongInt; stdcall;
    { IHostMessageServices }
    procedure AddTitleMessage(MessageStr: PWideChar); stdcall;
    procedure AddToolMessage(FileName, MessageStr, PrefixStr: PWideChar; LineNumber, ColumnNumber: LongInt); stdcall;
    { IHostNTAServices }
    function GetMainMenu(out Obj: IHostMainMenu): HResult; stdcall;
    { IHostVCLServices }
    function GetApplication(out Obj: IHostApplication): HResult; stdcall;
    function CreateMenuItem(out Obj: IHostMenuItem): HResult; stdcall;
    function CreateBitmap(out Obj: IHostBitmap): HResult; stdcall;
  end;

{ ---- TZTServicesHost ---- }

function TZTServicesHost.Offers(Kind: TZTHostKind): Boolean;
begin
  case Kind of
    hkBorlandIDEServices: Result := BorlandIDEServices <> nil;
    hkOTAServices: Result := Supports(BorlandIDEServices, IOTAServices);
    hkOTAModuleServices: Result := Supports(BorlandIDEServices, IOTAModuleServices);
    hkOTAEditorServices: Result := Supports(BorlandIDEServices, IOTAEditorServices);
    hkOTAActionServices: Result := Supports(BorlandIDEServices, IOTAActionServices);
    hkOTADebuggerServices: Result := Supports(BorlandIDEServices, IOTADebuggerServices);
    hkOTAMessageServices: Result := Supports(BorlandIDEServices, IOTAMessageServices);
    hkNTAServices: Result := Supports(BorlandIDEServices, INTAServices);
    hkVCLServices: Result := Application <> nil;
  else
    Result := False;
  end;
end;

function ModuleServices: IOTAModuleServices;
begin
  Result := BorlandIDEServices as IOTAModuleServices;
end;

function EditorServices: IOTAEditorServices;
begin
  Result := BorlandIDEServices as IOTAEditorServices;
end;

function MessageServices: IOTAMessageServices;
begin
  Result := BorlandIDEServices as IOTAMessageServices;
end;

function TZTServicesHost.CurrentModule(out Obj: IHostModule): HResult;
begin
  try
    Result := Give(TargetHost(ModuleServices.CurrentModule, TZTModuleHost), hkOTAModule, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

function TZTServicesHost.FindModule(FileName: PWideChar; out Obj: IHostModule): HResult;
begin
  try
    Result := Give(TargetHost(ModuleServices.FindModule(Text(FileName)), TZTModuleHost), hkOTAModule, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

function TZTServicesHost.GetModuleCount: LongInt;
begin
  try
    Result := ModuleServices.ModuleCount;
  except
    Result := 0;
  end;
end;

function TZTServicesHost.GetModule(Index: LongInt; out Obj: IHostModule): HResult;
var
  Services: IOTAModuleServices;
begin
  Pointer(Obj) := nil;
  try
    Services := ModuleServices;
    if not InList(Index, Services.ModuleCount) then
      Result := ZT_E_INDEX
    else
      Result := Give(TargetHost(Services.Modules[Index], TZTModuleHost), hkOTAModule, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

function TZTServicesHost.GetTopBuffer(out Obj: IHostEditBuffer): HResult;
begin
  try
    Result := Give(TargetHost(EditorServices.TopBuffer, TZTEditorHost), hkOTAEditBuffer, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

function TZTServicesHost.GetTopView(out Obj: IHostEditView): HResult;
begin
  try
    Result := Give(TargetHost(EditorServices.TopView, TZTEditViewHost), hkOTAEditView, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

function TZTServicesHost.OpenFile(FileName: PWideChar): LongBool;
begin
  try
    Result := (BorlandIDEServices as IOTAActionServices).OpenFile(Text(FileName));
  except
    Result := False;
  end;
end;

function TZTServicesHost.GetProcessCount: LongInt;
begin
  try
    Result := (BorlandIDEServices as IOTADebuggerServices).ProcessCount;
  except
    Result := 0;
  end;
end;

procedure TZTServicesHost.AddTitleMessage(MessageStr: PWideChar);
begin
  try
    MessageServices.AddTitleMessage(Text(MessageStr));
  except
  end;
end;

procedure TZTServicesHost.AddToolMessage(FileName, MessageStr, PrefixStr: PWideChar;
  LineNumber, ColumnNumber: LongInt);
begin
  try
    MessageServices.AddToolMessage(Text(FileName), Text(MessageStr), Text(PrefixStr), LineNumber, ColumnNumber);
  except
  end;
end;

function TZTServicesHost.GetMainMenu(out Obj: IHostMainMenu): HResult;
begin
  try
    Result := Give(ComponentHost((BorlandIDEServices as INTAServices).MainMenu), hkMainMenu, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

function TZTServicesHost.GetApplication(out Obj: IHostApplication): HResult;
begin
  try
    Result := Give(ComponentHost(Application), hkApplication, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

function TZTServicesHost.CreateMenuItem(out Obj: IHostMenuItem): HResult;
begin
  try
    Result := Give(NewMenuItemHost, hkMenuItem, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

function TZTServicesHost.CreateBitmap(out Obj: IHostBitmap): HResult;
begin
  try
    Result := Give(NewBitmapHost, hkBitmap, Obj);
  except
    Result := NoObject(Obj);
  end;
end;

{ ---- entry point ---- }

function CreateHostServices(Generation: Integer): IHostServices;
var
  Host: TZTServicesHost;
begin
  ZTAdapterHostBase.Generation := Generation;
  Host := TZTServicesHost.Create;
  Give(Host, hkBorlandIDEServices, Result);
end;

end.
