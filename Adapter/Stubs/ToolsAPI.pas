{ Stand-in for the IDE's tools interface, for building and testing the
  adapter with Free Pascal outside the IDE: only the members the adapter
  uses, in the IDE's calling convention (register), each on the interface
  that declares it in the generation compiled for, with the IDE's
  inheritance (a versioned interface such as IOTAEditView40 is the frozen
  part of the unversioned one that inherits it). Delphi 6 declares most of
  them on the unversioned interfaces; from BDS 2 on they sit on the "60" and
  "70" versions, from BDS 8 on the edit view's on its "140" version. The
  order of the members is the same in every generation, so one mock IDE
  serves them all. Written for this project; GUIDs are our own, one per
  interface name. }
unit ToolsAPI;

{$I ZTStubMode.inc}

{$IFNDEF ZT_IDE6}{$DEFINE ZT_OTA_VERSIONED}{$ENDIF}
{$IFDEF ZT_IDE14}{$DEFINE ZT_OTA_VIEW140}{$ENDIF}
{$IFDEF ZT_IDE16}{$DEFINE ZT_OTA_VIEW140}{$ENDIF}

interface

uses
  Types, Menus;

type
  TOTAEditPos = packed record
    Col: SmallInt;
    Line: LongInt;
  end;

  IOTANotifier = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-000000000010}']
    procedure AfterSave;
    procedure BeforeSave;
    procedure Destroyed;
    procedure Modified;
  end;

  IOTAWizard = interface(IOTANotifier)
    ['{6F1A0001-2B7C-4D10-9E00-000000000011}']
    function GetIDString: string;
    function GetName: string;
    procedure Execute;
  end;

{$IFDEF ZT_OTA_VERSIONED}
  IBorlandIDEServices70 = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-000000000101}']
  end;

  IBorlandIDEServices = interface(IBorlandIDEServices70)
{$ELSE}
  IBorlandIDEServices = interface(IUnknown)
{$ENDIF}
    ['{6F1A0001-2B7C-4D10-9E00-000000000001}']
  end;

  { The adapter checks only that it is there; GetBaseRegistryKey is for the
    mock IDE. }
  IOTAServices = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-000000000002}']
    function GetBaseRegistryKey: string;
  end;

  IOTAEditView = interface;
  IOTAEditBuffer = interface;

  IOTAEditor = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-000000000003}']
    function GetFileName: string;
    procedure Show;
    property FileName: string read GetFileName;
  end;

{$IFDEF ZT_OTA_VERSIONED}
  IOTASourceEditor70 = interface(IOTAEditor)
    ['{6F1A0001-2B7C-4D10-9E00-000000000104}']
{$ELSE}
  IOTASourceEditor = interface(IOTAEditor)
    ['{6F1A0001-2B7C-4D10-9E00-000000000004}']
{$ENDIF}
    function GetEditViewCount: Integer;
    function GetEditView(Index: Integer): IOTAEditView;
    property EditViewCount: Integer read GetEditViewCount;
    property EditViews[Index: Integer]: IOTAEditView read GetEditView;
  end;
{$IFDEF ZT_OTA_VERSIONED}

  IOTASourceEditor = interface(IOTASourceEditor70)
    ['{6F1A0001-2B7C-4D10-9E00-000000000004}']
  end;
{$ENDIF}

  IOTAFormEditor = interface(IOTAEditor)
    ['{6F1A0001-2B7C-4D10-9E00-000000000005}']
  end;

{$IFDEF ZT_OTA_VERSIONED}
  IOTAEditBuffer60 = interface(IOTASourceEditor)
    ['{6F1A0001-2B7C-4D10-9E00-000000000106}']
  end;

  IOTAEditBuffer = interface(IOTAEditBuffer60)
{$ELSE}
  IOTAEditBuffer = interface(IOTASourceEditor)
{$ENDIF}
    ['{6F1A0001-2B7C-4D10-9E00-000000000006}']
  end;

  IOTAEditView40 = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-000000000107}']
    function GetCursorPos: TOTAEditPos;
    procedure SetCursorPos(const Value: TOTAEditPos);
    function GetTopPos: TOTAEditPos;
    procedure SetTopPos(const Value: TOTAEditPos);
    function GetViewSize: TSize;
    property CursorPos: TOTAEditPos read GetCursorPos write SetCursorPos;
    property TopPos: TOTAEditPos read GetTopPos write SetTopPos;
    property ViewSize: TSize read GetViewSize;
  end;

{$IFDEF ZT_OTA_VIEW140}
  IOTAEditView140 = interface(IOTAEditView40)
    ['{6F1A0001-2B7C-4D10-9E00-000000000207}']
{$ELSE}
  IOTAEditView = interface(IOTAEditView40)
    ['{6F1A0001-2B7C-4D10-9E00-000000000007}']
{$ENDIF}
    function GetBuffer: IOTAEditBuffer;
    procedure MoveCursorToView;
    procedure MoveViewToCursor;
    procedure Paint;
    property Buffer: IOTAEditBuffer read GetBuffer;
  end;
{$IFDEF ZT_OTA_VIEW140}

  IOTAEditView = interface(IOTAEditView140)
    ['{6F1A0001-2B7C-4D10-9E00-000000000007}']
  end;
{$ENDIF}

{$IFDEF ZT_OTA_VERSIONED}
  IOTAEditActions60 = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-000000000108}']
    procedure SwapSourceFormView;
  end;

  IOTAEditActions = interface(IOTAEditActions60)
    ['{6F1A0001-2B7C-4D10-9E00-000000000008}']
  end;
{$ELSE}
  IOTAEditActions = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-000000000008}']
    procedure SwapSourceFormView;
  end;
{$ENDIF}

  IOTAModule40 = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-000000000109}']
    function GetFileName: string;
    function GetModuleFileCount: Integer;
    function GetModuleFileEditor(Index: Integer): IOTAEditor;
    property FileName: string read GetFileName;
  end;

  IOTAModule50 = interface(IOTAModule40)
    ['{6F1A0001-2B7C-4D10-9E00-000000000209}']
    property ModuleFileCount: Integer read GetModuleFileCount;
    property ModuleFileEditors[Index: Integer]: IOTAEditor read GetModuleFileEditor;
  end;

{$IFDEF ZT_OTA_VERSIONED}
  IOTAModule70 = interface(IOTAModule50)
    ['{6F1A0001-2B7C-4D10-9E00-000000000309}']
  end;

  IOTAModule = interface(IOTAModule70)
{$ELSE}
  IOTAModule = interface(IOTAModule50)
{$ENDIF}
    ['{6F1A0001-2B7C-4D10-9E00-000000000009}']
  end;

{$IFDEF ZT_OTA_VERSIONED}
  IOTAModuleServices70 = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-00000000010A}']
{$ELSE}
  IOTAModuleServices = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-00000000000A}']
{$ENDIF}
    function CurrentModule: IOTAModule;
    function FindModule(const FileName: string): IOTAModule;
    function GetModuleCount: Integer;
    function GetModule(Index: Integer): IOTAModule;
    property ModuleCount: Integer read GetModuleCount;
    property Modules[Index: Integer]: IOTAModule read GetModule;
  end;
{$IFDEF ZT_OTA_VERSIONED}

  IOTAModuleServices = interface(IOTAModuleServices70)
    ['{6F1A0001-2B7C-4D10-9E00-00000000000A}']
  end;
{$ENDIF}

{$IFDEF ZT_OTA_VERSIONED}
  IOTAEditorServices60 = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-00000000010B}']
{$ELSE}
  IOTAEditorServices = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-00000000000B}']
{$ENDIF}
    function GetTopBuffer: IOTAEditBuffer;
    function GetTopView: IOTAEditView;
    property TopBuffer: IOTAEditBuffer read GetTopBuffer;
    property TopView: IOTAEditView read GetTopView;
  end;
{$IFDEF ZT_OTA_VERSIONED}

  IOTAEditorServices = interface(IOTAEditorServices60)
    ['{6F1A0001-2B7C-4D10-9E00-00000000000B}']
  end;
{$ENDIF}

  IOTAActionServices = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-00000000000C}']
    function OpenFile(const FileName: string): Boolean;
  end;

{$IFDEF ZT_OTA_VERSIONED}
  IOTADebuggerServices60 = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-00000000010D}']
{$ELSE}
  IOTADebuggerServices = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-00000000000D}']
{$ENDIF}
    function GetProcessCount: Integer;
    property ProcessCount: Integer read GetProcessCount;
  end;
{$IFDEF ZT_OTA_VERSIONED}

  IOTADebuggerServices = interface(IOTADebuggerServices60)
    ['{6F1A0001-2B7C-4D10-9E00-00000000000D}']
  end;
{$ENDIF}

  IOTAMessageServices40 = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-00000000010E}']
    procedure AddTitleMessage(const MessageStr: string);
    procedure AddToolMessage(const FileName, MessageStr, PrefixStr: string; LineNumber, ColumnNumber: Integer);
      overload;
  end;

  IOTAMessageServices = interface(IOTAMessageServices40)
    ['{6F1A0001-2B7C-4D10-9E00-00000000000E}']
  end;

  INTAServices40 = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-00000000010F}']
    function GetMainMenu: TMainMenu;
    property MainMenu: TMainMenu read GetMainMenu;
  end;

  INTAServices = interface(INTAServices40)
    ['{6F1A0001-2B7C-4D10-9E00-00000000000F}']
  end;

  TWizardRegisterProc = function(const Wizard: IOTAWizard): Boolean;
  TWizardTerminateProc = procedure;

var
  BorlandIDEServices: IBorlandIDEServices;

implementation

end.
