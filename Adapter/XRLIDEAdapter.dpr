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

{ The version resource of the generation: its "Comments" names it. }
{$IFDEF ZT_IDE6}{$R ZTAdapterVersion6.res}{$ENDIF}
{$IFDEF ZT_IDE8}{$R ZTAdapterVersion8.res}{$ENDIF}
{$IFDEF ZT_IDE10}{$R ZTAdapterVersion10.res}{$ENDIF}
{$IFDEF ZT_IDE14}{$R ZTAdapterVersion14.res}{$ENDIF}
{$IFDEF ZT_IDE16}{$R ZTAdapterVersion16.res}{$ENDIF}

exports
  InitWizard index 1 name 'INITWIZARD0001',
  ZTHostServices,
  ZTLiveHostObjects;

begin
end.
