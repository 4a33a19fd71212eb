program SampleProject;

uses
  Forms,
  MainUnit in 'MainUnit.pas' {MainForm};

{$R *.res}

begin
  Application.Initialize;
  Application.Title := 'Sample Project';
  Application.CreateForm(TMainForm, MainForm);
  Application.Run;
end.
