{ The mock IDE: a Free Pascal program that offers the stand-in units' IDE
  services and class-library objects, loads an expert library (the adapter)
  as the IDE would, runs commands from standard input in a real message loop
  and writes what happens to standard output, one line per event.
    mockide [--without nta] ADAPTER.DLL
  --without nta withdraws the IDE's native services. }
program mockide;

{$I ZTStubMode.inc}
{$APPTYPE CONSOLE}

uses
  cmem, Windows, SysUtils, Classes, ToolsAPI, Menus, Controls, Forms, Graphics, ImgList, ActnList, MockIDEModel;

exports
  StubApplicationSlot;

type
  TWizardInit = function(const Services: IBorlandIDEServices; RegisterProc: TWizardRegisterProc;
    var Terminate: TWizardTerminateProc): Boolean; stdcall;
  TLiveObjectCount = function: LongInt; stdcall;

  { The program's answers to the class library's calls. }
  TRecorder = class
    function MessageBox(const Text, Caption: string; Flags: Integer): Integer;
    procedure ShowException(E: Exception);
    procedure ProcessMessages(Sender: TObject);
    procedure FormEvent(Form: TCustomForm; const What: string);
    procedure ImageAdded(Sender: TObject);
    { The IDE's own handlers of its main form. }
    procedure OwnShow(Sender: TObject);
    procedure OwnDestroy(Sender: TObject);
  end;

var
  { The command line being run. }
  Line: string;
  Recorder: TRecorder;
  MainForm, Inspector, DockSite: TForm;
  MainMenu: TMainMenu;
  Services: TMockServices;
  ServicesRef: IBorlandIDEServices;
  Served: Integer = 0;
  MouseSeen: Integer = 0;

function TRecorder.MessageBox(const Text, Caption: string; Flags: Integer): Integer;
begin
  Say(Format('messagebox caption=%s text=%s flags=%d answer=%d', [Quoted(Caption), Quoted(Text), Flags, IDOK]));
  Result := IDOK;
end;

procedure TRecorder.ShowException(E: Exception);
begin
  Say('error message=' + Quoted(E.Message));
end;

procedure TRecorder.ProcessMessages(Sender: TObject);
begin
  Say('app process-messages');
end;

procedure TRecorder.FormEvent(Form: TCustomForm; const What: string);
const
  States: array[TWindowState] of string = ('normal', 'minimized', 'maximized');
begin
  if What = 'state' then
    Say('form state ' + Form.Name + ' ' + States[Form.WindowState])
  else
    Say('form ' + What + ' ' + Form.Name);
end;

procedure TRecorder.ImageAdded(Sender: TObject);
begin
  Say(Format('imagelist add index=%d masked=%d', [TCustomImageList(Sender).Count - 1,
    Ord(TCustomImageList(Sender).Masked)]));
end;

procedure TRecorder.OwnShow(Sender: TObject);
begin
  Say('form own-show ' + TComponent(Sender).Name);
end;

procedure TRecorder.OwnDestroy(Sender: TObject);
begin
  Say('form own-destroy ' + TComponent(Sender).Name);
end;

{ Counts the blocks (WM_COPYDATA) that a window of this thread handled, and
  the mouse moves that reached this thread. }
function CallWndRetHook(Code: Integer; W: WPARAM; L: LPARAM): LRESULT; stdcall;
begin
  if (Code = HC_ACTION) and (PCWPRetStruct(L)^.message = WM_COPYDATA) then
    Inc(Served);
  Result := CallNextHookEx(0, Code, W, L);
end;

function MouseHook(Code: Integer; W: WPARAM; L: LPARAM): LRESULT; stdcall;
begin
  if (Code = HC_ACTION) and (W = WM_MOUSEMOVE) then
    Inc(MouseSeen);
  Result := CallNextHookEx(0, Code, W, L);
end;

procedure Pump;
var
  Msg: TMsg;
begin
  while PeekMessageW(@Msg, 0, 0, 0, PM_REMOVE) do
  begin
    TranslateMessage(@Msg);
    DispatchMessageW(@Msg);
  end;
end;

{ Processes messages until Done or Milliseconds passed; False on time-out. }
function PumpUntil(Done: Pointer; Goal, Milliseconds: Integer): Boolean;
var
  Start: QWord;
begin
  Start := GetTickCount64;
  repeat
    Pump;
    if PInteger(Done)^ >= Goal then
    begin
      Result := True;
      Exit;
    end;
    MsgWaitForMultipleObjects(0, nil^, False, 50, QS_ALLINPUT);
  until Integer(GetTickCount64 - Start) >= Milliseconds;
  Pump;
  Result := PInteger(Done)^ >= Goal;
end;

function MakeForm(const Name: string; L, T, W, H: Integer): TForm;
begin
  Result := TForm.Create(Application);
  Result.Name := Name;
  Result.SetBounds(L, T, W, H);
  Result.Handle;
end;

procedure MakeIDE;
const
  Captions: array[0..9] of string = ('&File', '&Edit', '&Search', '&View', '&Project', '&Run', '&Component',
    '&Tools', '&Window', '&Help');
var
  I: Integer;
  Item: TMenuItem;
begin
  Recorder := TRecorder.Create;
  Application.OnMessageBox := Recorder.MessageBox;
  Application.OnShowException := Recorder.ShowException;
  Application.OnProcessMessages := Recorder.ProcessMessages;
  Application.OnFormEvent := Recorder.FormEvent;
  Application.Active := True;
  MainForm := MakeForm('AppBuilder', 0, 0, 1024, 200);
  MainForm.OnShow := Recorder.OwnShow;
  MainForm.OnDestroy := Recorder.OwnDestroy;
  Inspector := MakeForm('PropertyInspector', 0, 200, 250, 500);
  { A shown window away from the screen edges, to move the cursor over. }
  DockSite := MakeForm('DockSite', 300, 250, 400, 400);
  DockSite.Show;
  Application.MainForm := MainForm;
  MainMenu := TMainMenu.Create(MainForm);
  MainMenu.Images := TImageList.Create(MainForm);
  MainMenu.Images.OnAdd := Recorder.ImageAdded;
  for I := 0 to High(Captions) do
  begin
    Item := TMenuItem.Create(MainForm);
    Item.Caption := Captions[I];
    MainMenu.Items.Add(Item);
  end;
  Services := TMockServices.Create(MainMenu);
  ServicesRef := Services;
end;

function MenuCaptions(Item: TMenuItem): string;
var
  I: Integer;
begin
  Result := '';
  for I := 0 to Item.Count - 1 do
    Result := Result + ' ' + Quoted(Item.Items[I].Caption);
end;

procedure Dump;
const
  States: array[TWindowState] of string = ('normal', 'minimized', 'maximized');
var
  I: Integer;
  Form: TForm;
  R: TRect;
  Top: TMenuItem;
begin
  Services.Dump;
  for I := 0 to 1 do
  begin
    if I = 0 then
      Form := MainForm
    else
      Form := Inspector;
    GetWindowRect(Form.Handle, R);
    Say(Format('dump form %s left=%d top=%d right=%d bottom=%d state=%s visible=%d', [Form.Name, R.Left, R.Top,
      R.Right, R.Bottom, States[Form.WindowState], Ord(IsWindowVisible(Form.Handle))]));
  end;
  Say('dump menu' + MenuCaptions(MainMenu.Items));
  for I := 0 to MainMenu.Items.Count - 1 do
  begin
    Top := MainMenu.Items[I];
    if Top.Owner = nil then
      Say(Format('dump submenu %s index=%d%s', [Quoted(Top.Caption), I, MenuCaptions(Top)]));
  end;
  Say(Format('dump requests served=%d', [Served]));
end;

{ The item at a caption path "Top|Item" ('&' and letter case disregarded). }
function FindPath(const Path: string): TMenuItem;
var
  Rest, Part: string;
  P: Integer;
begin
  Result := MainMenu.Items;
  Rest := Path;
  while (Result <> nil) and (Rest <> '') do
  begin
    P := Pos('|', Rest);
    if P = 0 then
      P := Length(Rest) + 1;
    Part := Copy(Rest, 1, P - 1);
    Delete(Rest, 1, P);
    Result := Result.Find(Part);
  end;
end;

{ The words of a command line; double quotes group words. }
procedure SplitWords(const Line: string; Words: TStrings);
var
  I: Integer;
  Word: string;
  InQuotes, HasWord: Boolean;
begin
  Words.Clear;
  Word := '';
  InQuotes := False;
  HasWord := False;
  for I := 1 to Length(Line) do
    if Line[I] = '"' then
    begin
      InQuotes := not InQuotes;
      HasWord := True;
    end
    else if (Line[I] = ' ') and not InQuotes then
    begin
      if HasWord then
        Words.Add(Word);
      Word := '';
      HasWord := False;
    end
    else
    begin
      Word := Word + Line[I];
      HasWord := True;
    end;
  if HasWord then
    Words.Add(Word);
end;

{ Whether each library beside the expert other than the expert itself is
  still loaded: after the terminate call the plug-in must be gone before the
  expert's own detach. }
procedure SayLibrariesBeside(const ExpertPath: string);
var
  Folder: string;
  Found: TSearchRec;
  Path: WideString;
begin
  Folder := ExtractFilePath(ExpertPath);
  if FindFirst(Folder + '*.dll', faAnyFile, Found) <> 0 then
    Exit;
  repeat
    if not SameText(Found.Name, ExtractFileName(ExpertPath)) then
    begin
      Path := WideString(Folder + Found.Name);
      Say(Format('plugin library %s loaded=%d', [Found.Name, Ord(GetModuleHandleW(PWideChar(Path)) <> 0)]));
    end;
  until FindNext(Found) <> 0;
  FindClose(Found);
end;

{ Runs one command; False for quit. }
function Run(Words: TStrings): Boolean;
var
  Cmd: string;
  Item: TMenuItem;
  Action: TCustomAction;
  Goal, Limit, Seen: Integer;
begin
  Result := True;
  if Words.Count = 0 then
    Exit;
  Cmd := Words[0];
  if Cmd = 'quit' then
    Result := False
  else if Cmd = 'echo' then
    Say('echo ' + Quoted(Trim(Copy(Line, Length(Cmd) + 1, MaxInt))))
  else if Cmd = 'dump' then
    Dump
  else if (Cmd = 'open') and (Words.Count = 2) then
    Services.OpenFile(Words[1])
  else if (Cmd = 'show') and (Words.Count = 2) then
  begin
    if Words[1] = 'main' then
      MainForm.Show
    else
      Inspector.Show;
    Say('form show ' + Words[1]);
  end
  else if (Cmd = 'caret') and (Words.Count = 3) then
  begin
    if FrontEditor = nil then
      Say('caret no-view')
    else
    begin
      FrontEditor.MoveTo(StrToInt(Words[1]), StrToInt(Words[2]));
      Say(Format('caret line=%s col=%s', [Words[1], Words[2]]));
    end;
  end
  else if (Cmd = 'debugger') and (Words.Count = 2) then
  begin
    if Words[1] = 'on' then
      DebuggedProcesses := 1
    else
      DebuggedProcesses := 0;
    Say('debugger ' + Words[1]);
  end
  else if (Cmd = 'click') and (Words.Count = 2) then
  begin
    Item := FindPath(Words[1]);
    if Item = nil then
      Say('menu click ' + Quoted(Words[1]) + ' not-found')
    else
    begin
      Say('menu click ' + Quoted(Words[1]));
      Item.Click;
    end;
  end
  else if (Cmd = 'click-action') and (Words.Count = 4) then
  begin
    { The item's handler with an action as sender, as an action link calls it. }
    Item := FindPath(Words[1]);
    if (Item = nil) or not Assigned(Item.OnClick) then
      Say('menu click ' + Quoted(Words[1]) + ' not-found')
    else
    begin
      Action := TCustomAction.Create(nil);
      try
        Action.Caption := Words[2];
        Action.Tag := StrToInt(Words[3]);
        Say(Format('menu click %s action=%s tag=%d', [Quoted(Words[1]), Quoted(Action.Caption), Action.Tag]));
        Item.OnClick(Action);
      finally
        Action.Free;
      end;
    end;
  end
  else if (Cmd = 'mouse') and (Words.Count = 3) then
  begin
    Seen := MouseSeen;
    SetCursorPos(StrToInt(Words[1]), StrToInt(Words[2]));
    if PumpUntil(@MouseSeen, Seen + 1, 5000) then
      Say(Format('mouse x=%s y=%s delivered', [Words[1], Words[2]]))
    else
      Say(Format('mouse x=%s y=%s not-delivered', [Words[1], Words[2]]));
  end
  else if (Cmd = 'pump-requests') and (Words.Count >= 2) then
  begin
    Goal := Served + StrToInt(Words[1]);
    Limit := 60000;
    if Words.Count >= 3 then
      Limit := StrToInt(Words[2]);
    if PumpUntil(@Served, Goal, Limit) then
      Say(Format('pump requests=%s served=%d', [Words[1], Served]))
    else
      Say(Format('pump requests=%s served=%d timeout', [Words[1], Served]));
  end
  else
    Say('script error unknown-command command=' + Quoted(Trim(Words.Text)));
end;

var
  Expert: HMODULE;
  Init: TWizardInit;
  LiveHosts: TLiveObjectCount;
  Terminate: TWizardTerminateProc;
  Words: TStringList;
  Hooks: array[0..1] of HHOOK;
  Path: WideString;
begin
  WithoutNTA := (ParamCount = 3) and (ParamStr(1) = '--without') and (ParamStr(2) = 'nta');
  if not ((ParamCount = 1) or WithoutNTA) then
  begin
    WriteLn(ErrOutput, 'usage: mockide [--without nta] ADAPTER.DLL');
    Halt(1);
  end;
  MakeIDE;
  Hooks[0] := SetWindowsHookExW(WH_CALLWNDPROCRET, @CallWndRetHook, 0, GetCurrentThreadId);
  Hooks[1] := SetWindowsHookExW(WH_MOUSE, @MouseHook, 0, GetCurrentThreadId);
  Say('host start rows=' + IntToStr(ViewRows));
  Path := WideString(ParamStr(ParamCount));
  Expert := LoadLibraryW(PWideChar(Path));
  if Expert = 0 then
  begin
    Say(Format('plugin load %s result=failed error=%d', [Quoted(ParamStr(ParamCount)), GetLastError]));
    Halt(1);
  end;
  Say('plugin load ' + Quoted(ParamStr(ParamCount)) + ' result=ok');
  Terminate := nil;
  Init := TWizardInit(GetProcAddress(Expert, 'INITWIZARD0001'));
  if not Assigned(Init) then
    Say('plugin init missing')
  else if Init(ServicesRef, nil, Terminate) then
    Say('plugin init result=1 terminate=' + BoolToStr(Assigned(Terminate), 'set', 'none'))
  else
    Say('plugin init result=0 terminate=' + BoolToStr(Assigned(Terminate), 'set', 'none'));
  Words := TStringList.Create;
  while not Eof(Input) do
  begin
    ReadLn(Input, Line);
    Line := Trim(Line);
    if (Line = '') or (Line[1] = '#') then
      Continue;
    SplitWords(Line, Words);
    if not Run(Words) then
      Break;
  end;
  Words.Free;
  Say('host stop');
  if Assigned(Terminate) then
  begin
    Say('plugin terminate');
    Terminate;
    Say('dump menu' + MenuCaptions(MainMenu.Items));
    LiveHosts := TLiveObjectCount(GetProcAddress(Expert, 'ZTLiveHostObjects'));
    if Assigned(LiveHosts) then
      Say(Format('plugin hosts live=%d', [LiveHosts()]));
    SayLibrariesBeside(ParamStr(ParamCount));
  end;
  { The forms go while the expert is still loaded, as in the IDE. }
  FreeAndNil(MainForm);
  Say('form destroy AppBuilder');
  FreeAndNil(Inspector);
  Say('form destroy PropertyInspector');
  FreeAndNil(DockSite);
  FreeLibrary(Expert);
  Say('plugin unload');
  UnhookWindowsHookEx(Hooks[0]);
  UnhookWindowsHookEx(Hooks[1]);
  ServicesRef := nil;
  Say('host exit status=0');
end.
