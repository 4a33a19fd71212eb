{ The TAVOSW IDE request protocol, for senders written in Pascal.

  The plug-in in the IDE listens on a hidden top-level window of the class
  TAVOSWIDEClassName whose user-data slot (GWL_USERDATA) holds
  TAVOSWIDEWindowTag. A request is one TIDENotifierData record, sent as the
  block of a WM_COPYDATA message (cbData = SizeOf(TIDENotifierData), lpData =
  the record; dwData is not read). The message result is the answer:
  TAVOSWIDEAnswerAccepted or TAVOSWIDEAnswerRefused.

  Identity query: WM_USER (TAVOSWIDEIdentityQuery) with the sender's own
  top-level window in wParam. Before that send returns, the end point sends
  that window a WM_COPYDATA whose dwData is the IDE's process identifier.
  Only a window that takes part in the protocol is answered: a window of a
  class 'TAVOSW.WinNotifier.' + a name of 4 or more characters (any letter
  case) with TAVOSWIDEWindowTag in its user-data slot, or one of the
  companion tool's class TAVOSWIDEReplyClassName. The end point waits for the
  reply at most TAVOSWIDEIdentityReplyTimeoutMs, so answer it at once; while
  slow replies have used up its wait budget it answers 0 and sends nothing.

  The record is packed with all padding explicit, one-byte enumerations and
  sets, so it has the wire layout in Delphi and Free Pascal alike. }
unit TAVOSWIDERequest;

{$IFDEF FPC}
  {$MODE DELPHI}
  {$PACKSET 1}
{$ENDIF}
{$Z1}

interface

const
  TAVOSWIDEClassName = 'TAVOSW.WinNotifier.TAVOSW IDE';
  TAVOSWIDEWindowTag = $1912F837;
  TAVOSWIDEProbeTimeoutMs = 2000;
  TAVOSWIDEIdentityQuery = $0400;
  TAVOSWIDEReplyClassName = 'TAVOSW.IDENotify.Reply';
  TAVOSWIDEIdentityReplyTimeoutMs = 500;
  TAVOSWIDEAnswerRefused = 0;
  TAVOSWIDEAnswerAccepted = 1;

  TAVOSWIDEAny = 0;
  TAVOSWIDEDelphi6 = 6;
  TAVOSWIDEBDS2 = 8;
  TAVOSWIDEBDS4 = 10;
  TAVOSWIDEBDS8 = 14;
  TAVOSWIDEBDS10 = 16;

  TAVOSWIDEFileNameUnits = 4097;
  TAVOSWIDEMaxFileName = 4096;
  TAVOSWIDERequestSize = 8212;
  TAVOSWIDEMaxColumn = 32767;

type
  { Any other value on the wire is answered like incGetStatus. }
  TIDENotifierCmd = (incEditModule, incGetStatus, incReloadConfig, incReloadTranslation);
  TIDENotifierFlag = (infBringToForeground);
  TIDENotifierFlags = set of TIDENotifierFlag;

  PIDENotifierData = ^TIDENotifierData;
  TIDENotifierData = packed record
    FileName: array[0..TAVOSWIDEFileNameUnits - 1] of WideChar; { UTF-16, zero-terminated when shorter }
    Flags: TIDENotifierFlags;
    Reserved1: Byte;                                            { zero }
    IDEVersion: LongInt;                                        { 0 = any }
    Cmd: TIDENotifierCmd;
    Reserved2: array[0..2] of Byte;                             { zero }
    ColNo: LongInt;                                             { from 1 }
    LineNo: LongInt;                                            { from 1 }
  end;

{$IF SizeOf(TIDENotifierData) <> TAVOSWIDERequestSize}
  {$MESSAGE FATAL 'TIDENotifierData must be 8212 bytes'}
{$IFEND}

implementation

end.
