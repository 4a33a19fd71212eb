{ The XRLIDE adapter: an expert library of the IDE that loads the XRLIDE
  plug-in of its generation from its own folder and plays the plug-in's host
  layer over the IDE's services. }
library XRLIDEAdapter;

{$I ZTIDEGeneration.inc}

uses
  {$IFDEF FPC}cmem,{$ENDIF}
  ZTHostIntf in 'ZTHostIntf.pas',
  ZTAdapterHostBase in 'ZTAdapterHostBase.pas',
  ZTAdapterEditors in 'ZTAdapterEditors.pas',
  ZTAdapterComponentBase in 'ZTAdapterComponentBase.pas',
  ZTAdapterForms in 'ZTAdapterForms.pas',
  ZTAdapterMenus in 'ZTAdapterMenus.pas',
  ZTAdapterImages in 'ZTAdapterImages.pas',
  ZTAdapterComponents in 'ZTAdapterComponents.pas',
  ZTAdapterHost in 'ZTAdapterHost.pas',
  ZTAdapterEntry in 'ZTAdapterEntry.pas';

{$I ZTAdapterVersion.inc}

exports
  InitWizard index 1 name 'INITWIZARD0001',
  ZTHostServices,
  ZTLiveHostObjects;

begin
end.
