/*
 * The TAVOSW IDE request protocol, for senders written in C or C++.
 *
 * The plug-in in the IDE listens on a hidden top-level window of the class
 * TAVOSW_IDE_CLASS_NAME whose user-data slot (GWL_USERDATA) holds
 * TAVOSW_IDE_WINDOW_TAG. A request is one TIDENotifierData record, sent as the
 * block of a WM_COPYDATA message (cbData = TAVOSW_IDE_REQUEST_SIZE, lpData =
 * the record; dwData is not read). The message result is the answer:
 * TAVOSW_IDE_ANSWER_ACCEPTED or TAVOSW_IDE_ANSWER_REFUSED.
 *
 * Identity query: WM_USER (TAVOSW_IDE_IDENTITY_QUERY) with the sender's own
 * top-level window in wParam. Before that send returns, the end point sends
 * that window a WM_COPYDATA whose dwData is the IDE's process identifier.
 * Only a window that takes part in the protocol is answered: a window of a
 * class "TAVOSW.WinNotifier." + a name of 4 or more characters (any letter
 * case) with TAVOSW_IDE_WINDOW_TAG in its user-data slot, or one of the
 * companion tool's class TAVOSW_IDE_REPLY_CLASS_NAME. The end point waits
 * for the reply at most TAVOSW_IDE_IDENTITY_REPLY_TIMEOUT_MS, so answer it at
 * once; while slow replies have used up its wait budget it answers 0 and
 * sends nothing.
 *
 * Plain C89 and C++; needs nothing but <stddef.h>. Every field is at the
 * offset it has on the wire (little-endian, all padding explicit), whatever
 * packing the including program uses; the checks at the end fail to compile
 * otherwise.
 */
#ifndef TAVOSW_IDE_REQUEST_H
#define TAVOSW_IDE_REQUEST_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Window class of an end point (compare ignoring letter case) and its tag. */
#define TAVOSW_IDE_CLASS_NAME "TAVOSW.WinNotifier.TAVOSW IDE"
#define TAVOSW_IDE_CLASS_NAME_W L"TAVOSW.WinNotifier.TAVOSW IDE"
#define TAVOSW_IDE_WINDOW_TAG 0x1912F837L

/* Liveness probe before each request: WM_NULL through SendMessageTimeout
   with SMTO_BLOCK | SMTO_ABORTIFHUNG and this time-out. */
#define TAVOSW_IDE_PROBE_TIMEOUT_MS 2000

/* The identity query (WM_USER), the companion tool's class for its replies,
   and the end point's bound on the wait for a reply. */
#define TAVOSW_IDE_IDENTITY_QUERY 0x0400
#define TAVOSW_IDE_REPLY_CLASS_NAME "TAVOSW.IDENotify.Reply"
#define TAVOSW_IDE_REPLY_CLASS_NAME_W L"TAVOSW.IDENotify.Reply"
#define TAVOSW_IDE_IDENTITY_REPLY_TIMEOUT_MS 500

/* Answers: the result of the WM_COPYDATA (its lowest byte counts). */
#define TAVOSW_IDE_ANSWER_REFUSED 0
#define TAVOSW_IDE_ANSWER_ACCEPTED 1

/* Commands (field Cmd, one byte). Any other value is answered like
   incGetStatus. */
enum TIDENotifierCmd {
    incEditModule = 0,
    incGetStatus = 1,
    incReloadConfig = 2,
    incReloadTranslation = 3
};

/* Flags (field Flags, one byte): bit N for flag N; other bits are ignored. */
enum TIDENotifierFlag {
    infBringToForeground = 0
};
#define TAVOSW_IDE_FLAG_BRING_TO_FOREGROUND (1 << infBringToForeground)

/* IDE versions (field IDEVersion; 0 = any). */
#define TAVOSW_IDE_ANY 0
#define TAVOSW_IDE_DELPHI6 6
#define TAVOSW_IDE_BDS2 8
#define TAVOSW_IDE_BDS4 10
#define TAVOSW_IDE_BDS8 14
#define TAVOSW_IDE_BDS10 16

/* Code units of FileName; a name that fills all of them has no terminating
   zero, so a sender writes at most TAVOSW_IDE_MAX_FILE_NAME units. */
#define TAVOSW_IDE_FILE_NAME_UNITS 4097
#define TAVOSW_IDE_MAX_FILE_NAME 4096
#define TAVOSW_IDE_REQUEST_SIZE 8212

/* Highest column: the editor's position holds it in 16 bits. */
#define TAVOSW_IDE_MAX_COLUMN 32767

#pragma pack(push, 4)
typedef struct TIDENotifierData {
    unsigned short FileName[TAVOSW_IDE_FILE_NAME_UNITS]; /* UTF-16 */
    unsigned char Flags;
    unsigned char Reserved1;   /* zero */
    int IDEVersion;            /* 32-bit signed */
    unsigned char Cmd;
    unsigned char Reserved2[3]; /* zero */
    int ColNo;                 /* from 1 */
    int LineNo;                /* from 1 */
} TIDENotifierData;
#pragma pack(pop)

/* Compile-time checks: a negative array size fails the build. */
typedef char TIDENotifierData_size_is_8212[sizeof(TIDENotifierData) == TAVOSW_IDE_REQUEST_SIZE ? 1 : -1];
typedef char TIDENotifierData_int_is_32_bits[sizeof(int) == 4 ? 1 : -1];
typedef char TIDENotifierData_FileName_at_0[offsetof(TIDENotifierData, FileName) == 0 ? 1 : -1];
typedef char TIDENotifierData_Flags_at_8194[offsetof(TIDENotifierData, Flags) == 8194 ? 1 : -1];
typedef char TIDENotifierData_Reserved1_at_8195[offsetof(TIDENotifierData, Reserved1) == 8195 ? 1 : -1];
typedef char TIDENotifierData_IDEVersion_at_8196[offsetof(TIDENotifierData, IDEVersion) == 8196 ? 1 : -1];
typedef char TIDENotifierData_Cmd_at_8200[offsetof(TIDENotifierData, Cmd) == 8200 ? 1 : -1];
typedef char TIDENotifierData_Reserved2_at_8201[offsetof(TIDENotifierData, Reserved2) == 8201 ? 1 : -1];
typedef char TIDENotifierData_ColNo_at_8204[offsetof(TIDENotifierData, ColNo) == 8204 ? 1 : -1];
typedef char TIDENotifierData_LineNo_at_8208[offsetof(TIDENotifierData, LineNo) == 8208 ? 1 : -1];

#ifdef __cplusplus
}
#endif

#endif /* TAVOSW_IDE_REQUEST_H */
