{ The XRLIDE adapter: an expert library of the IDE that loads the XRLIDE
  plug-in of its generation from its own folder and plays the plug-in's host
  layer over the IDE's services. }
library XRLIDEAdapter;

{$I ZTIDEGeneration.inc}

uses
  {$IFDEF FPC}cmem,{$ENDIF}
  ZTHostIntf in 'ZTHostIntf.pas',
  ZTAdapterHost in 'ZTAdapterHost.pas',
  ZTAdapterEntry in 'ZTAdapterEntry.pas';

{$I ZTAdapterVersion.inc}

exports
  InitWizard index 1 name 'INITWIZARD0001',
  ZTHostServices,
  ZTLiveHostObjects;

begin
end.
