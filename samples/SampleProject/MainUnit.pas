unit MainUnit;

{ The main form of the sample project: a small list of tasks that can be
  added, edited, completed and saved to a text file. }

interface

uses
  Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs,
  StdCtrls, ExtCtrls, ComCtrls;

type
  TTaskPriority = (tpLow, tpNormal, tpHigh);

  TTask = class
  private
    FTitle: string;
    FPriority: TTaskPriority;
    FDone: Boolean;
    FDue: TDateTime;
  public
    constructor Create(const ATitle: string; APriority: TTaskPriority);
    function AsText: string;
    property Title: string read FTitle write FTitle;
    property Priority: TTaskPriority read FPriority write FPriority;
    property Done: Boolean read FDone write FDone;
    property Due: TDateTime read FDue write FDue;
  end;

  TTaskList = class
  private
    FItems: TList;
    function GetCount: Integer;
    function GetTask(Index: Integer): TTask;
  public
    constructor Create;
    destructor Destroy; override;
    function Add(const ATitle: string; APriority: TTaskPriority): TTask;
    procedure Delete(Index: Integer);
    procedure Clear;
    function OpenCount: Integer;
    procedure SaveToFile(const FileName: string);
    procedure LoadFromFile(const FileName: string);
    property Count: Integer read GetCount;
    property Tasks[Index: Integer]: TTask read GetTask; default;
  end;

  TMainForm = class(TForm)
    TaskListBox: TListBox;
    TitleEdit: TEdit;
    PriorityCombo: TComboBox;
    AddButton: TButton;
    DoneButton: TButton;
    DeleteButton: TButton;
    StatusBar: TStatusBar;
    BottomPanel: TPanel;
    procedure FormCreate(Sender: TObject);
    procedure FormDestroy(Sender: TObject);
    procedure AddButtonClick(Sender: TObject);
    procedure DoneButtonClick(Sender: TObject);
    procedure DeleteButtonClick(Sender: TObject);
    procedure TaskListBoxClick(Sender: TObject);
  private
    FTasks: TTaskList;
    FFileName: string;
    procedure RefreshList;
    procedure UpdateStatus;
  end;

var
  MainForm: TMainForm;

implementation

{$R *.dfm}

const
  PriorityNames: array[TTaskPriority] of string = ('low', 'normal', 'high');

{ TTask }

constructor TTask.Create(const ATitle: string; APriority: TTaskPriority);
begin
  inherited Create;
  FTitle := ATitle;
  FPriority := APriority;
  FDone := False;
  FDue := Date + 7;
end;

function TTask.AsText: string;
begin
  Result := FTitle + ' (' + PriorityNames[FPriority] + ')';
  if FDone then
    Result := Result + ' - done';
end;

{ TTaskList }

constructor TTaskList.Create;
begin
  inherited Create;
  FItems := TList.Create;
end;

destructor TTaskList.Destroy;
begin
  Clear;
  FItems.Free;
  inherited Destroy;
end;

function TTaskList.GetCount: Integer;
begin
  Result := FItems.Count;
end;

function TTaskList.GetTask(Index: Integer): TTask;
begin
  Result := TTask(FItems[Index]);
end;

function TTaskList.Add(const ATitle: string; APriority: TTaskPriority): TTask;
begin
  Result := TTask.Create(ATitle, APriority);
  FItems.Add(Result);
end;

procedure TTaskList.Delete(Index: Integer);
begin
  TTask(FItems[Index]).Free;
  FItems.Delete(Index);
end;

procedure TTaskList.Clear;
var
  I: Integer;
begin
  for I := FItems.Count - 1 downto 0 do
    TTask(FItems[I]).Free;
  FItems.Clear;
end;

function TTaskList.OpenCount: Integer;
var
  I: Integer;
begin
  Result := 0;
  for I := 0 to FItems.Count - 1 do
    if not Tasks[I].Done then
      Inc(Result);
end;

procedure TTaskList.SaveToFile(const FileName: string);
var
  Lines: TStringList;
  I: Integer;
begin
  Lines := TStringList.Create;
  try
    for I := 0 to Count - 1 do
      Lines.Add(Format('%d;%d;%s', [Ord(Tasks[I].Priority), Ord(Tasks[I].Done), Tasks[I].Title]));
    Lines.SaveToFile(FileName);
  finally
    Lines.Free;
  end;
end;

procedure TTaskList.LoadFromFile(const FileName: string);
var
  Lines: TStringList;
  I, P1, P2: Integer;
  S: string;
  Task: TTask;
begin
  Clear;
  if not FileExists(FileName) then
    Exit;
  Lines := TStringList.Create;
  try
    Lines.LoadFromFile(FileName);
    for I := 0 to Lines.Count - 1 do
    begin
      S := Lines[I];
      P1 := Pos(';', S);
      if P1 = 0 then
        Continue;
      P2 := P1 + Pos(';', Copy(S, P1 + 1, MaxInt));
      if P2 = P1 then
        Continue;
      Task := Add(Copy(S, P2 + 1, MaxInt), TTaskPriority(StrToIntDef(Copy(S, 1, P1 - 1), 1)));
      Task.Done := StrToIntDef(Copy(S, P1 + 1, P2 - P1 - 1), 0) <> 0;
    end;
  finally
    Lines.Free;
  end;
end;

{ TMainForm }

procedure TMainForm.FormCreate(Sender: TObject);
var
  P: TTaskPriority;
begin
  FTasks := TTaskList.Create;
  FFileName := ChangeFileExt(Application.ExeName, '.tasks');
  PriorityCombo.Items.Clear;
  for P := Low(TTaskPriority) to High(TTaskPriority) do
    PriorityCombo.Items.Add(PriorityNames[P]);
  PriorityCombo.ItemIndex := Ord(tpNormal);
  FTasks.LoadFromFile(FFileName);
  RefreshList;
end;

procedure TMainForm.FormDestroy(Sender: TObject);
begin
  FTasks.SaveToFile(FFileName);
  FTasks.Free;
end;

procedure TMainForm.AddButtonClick(Sender: TObject);
begin
  if Trim(TitleEdit.Text) = '' then
  begin
    MessageDlg('Please enter a title for the task.', mtInformation, [mbOK], 0);
    TitleEdit.SetFocus;
    Exit;
  end;
  FTasks.Add(Trim(TitleEdit.Text), TTaskPriority(PriorityCombo.ItemIndex));
  TitleEdit.Clear;
  RefreshList;
end;

procedure TMainForm.DoneButtonClick(Sender: TObject);
var
  Index: Integer;
begin
  Index := TaskListBox.ItemIndex;
  if Index < 0 then
    Exit;
  FTasks[Index].Done := not FTasks[Index].Done;
  RefreshList;
  TaskListBox.ItemIndex := Index;
end;

procedure TMainForm.DeleteButtonClick(Sender: TObject);
var
  Index: Integer;
begin
  Index := TaskListBox.ItemIndex;
  if Index < 0 then
    Exit;
  if MessageDlg('Delete the task "' + FTasks[Index].Title + '"?', mtConfirmation,
    [mbYes, mbNo], 0) <> mrYes then
    Exit;
  FTasks.Delete(Index);
  RefreshList;
end;

procedure TMainForm.TaskListBoxClick(Sender: TObject);
begin
  DoneButton.Enabled := TaskListBox.ItemIndex >= 0;
  DeleteButton.Enabled := TaskListBox.ItemIndex >= 0;
end;

procedure TMainForm.RefreshList;
var
  I: Integer;
begin
  TaskListBox.Items.BeginUpdate;
  try
    TaskListBox.Items.Clear;
    for I := 0 to FTasks.Count - 1 do
      TaskListBox.Items.Add(FTasks[I].AsText);
  finally
    TaskListBox.Items.EndUpdate;
  end;
  TaskListBoxClick(nil);
  UpdateStatus;
end;

procedure TMainForm.UpdateStatus;
begin
  StatusBar.SimpleText := Format('%d tasks, %d open', [FTasks.Count, FTasks.OpenCount]);
end;

end.
