{ Stand-in for the IDE's tools interface, for building and testing the
  adapter with Free Pascal outside the IDE: only the interfaces and members
  the adapter uses, in the IDE's calling convention (register). Written for
  this project; layouts and GUIDs are our own. }
unit ToolsAPI;

{$I ZTStubMode.inc}

interface

uses
  Types, Menus;

type
  TOTAEditPos = packed record
    Col: SmallInt;
    Line: LongInt;
  end;

  IBorlandIDEServices = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-000000000001}']
  end;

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

  IOTASourceEditor = interface(IOTAEditor)
    ['{6F1A0001-2B7C-4D10-9E00-000000000004}']
    function GetEditViewCount: Integer;
    function GetEditView(Index: Integer): IOTAEditView;
    property EditViewCount: Integer read GetEditViewCount;
    property EditViews[Index: Integer]: IOTAEditView read GetEditView;
  end;

  IOTAFormEditor = interface(IOTAEditor)
    ['{6F1A0001-2B7C-4D10-9E00-000000000005}']
  end;

  IOTAEditBuffer = interface(IOTASourceEditor)
    ['{6F1A0001-2B7C-4D10-9E00-000000000006}']
  end;

  IOTAEditView = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-000000000007}']
    function GetCursorPos: TOTAEditPos;
    procedure SetCursorPos(const Value: TOTAEditPos);
    function GetTopPos: TOTAEditPos;
    procedure SetTopPos(const Value: TOTAEditPos);
    function GetViewSize: TSize;
    function GetBuffer: IOTAEditBuffer;
    procedure MoveViewToCursor;
    procedure MoveCursorToView;
    procedure Paint;
    property CursorPos: TOTAEditPos read GetCursorPos write SetCursorPos;
    property TopPos: TOTAEditPos read GetTopPos write SetTopPos;
    property ViewSize: TSize read GetViewSize;
    property Buffer: IOTAEditBuffer read GetBuffer;
  end;

  IOTAEditActions = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-000000000008}']
    procedure SwapSourceFormView;
  end;

  IOTAModule = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-000000000009}']
    function GetFileName: string;
    function GetModuleFileCount: Integer;
    function GetModuleFileEditor(Index: Integer): IOTAEditor;
    property FileName: string read GetFileName;
    property ModuleFileCount: Integer read GetModuleFileCount;
    property ModuleFileEditors[Index: Integer]: IOTAEditor read GetModuleFileEditor;
  end;

  IOTAModuleServices = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-00000000000A}']
    function CurrentModule: IOTAModule;
    function FindModule(const FileName: string): IOTAModule;
    function GetModuleCount: Integer;
    function GetModule(Index: Integer): IOTAModule;
    property ModuleCount: Integer read GetModuleCount;
    property Modules[Index: Integer]: IOTAModule read GetModule;
  end;

  IOTAEditorServices = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-00000000000B}']
    function GetTopBuffer: IOTAEditBuffer;
    function GetTopView: IOTAEditView;
    property TopBuffer: IOTAEditBuffer read GetTopBuffer;
    property TopView: IOTAEditView read GetTopView;
  end;

  IOTAActionServices = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-00000000000C}']
    function OpenFile(const FileName: string): Boolean;
  end;

  IOTADebuggerServices = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-00000000000D}']
    function GetProcessCount: Integer;
    property ProcessCount: Integer read GetProcessCount;
  end;

  IOTAMessageServices = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-00000000000E}']
    procedure AddTitleMessage(const MessageStr: string);
    procedure AddToolMessage(const FileName, MessageStr, PrefixStr: string; LineNumber, ColumnNumber: Integer);
  end;

  INTAServices = interface(IUnknown)
    ['{6F1A0001-2B7C-4D10-9E00-00000000000F}']
    function GetMainMenu: TMainMenu;
    property MainMenu: TMainMenu read GetMainMenu;
  end;

  TWizardRegisterProc = function(const Wizard: IUnknown): Boolean;
  TWizardTerminateProc = procedure;

var
  BorlandIDEServices: IBorlandIDEServices;

implementation

end.
