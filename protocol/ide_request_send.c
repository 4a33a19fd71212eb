/*
 * A small sender of the TAVOSW IDE request protocol in C:
 *
 *     ide-request-send FILE LINE COL [IDEVERSION]
 *
 * asks every plug-in on this desktop to open FILE at LINE and COL and prints
 * "accepted by <n> of <m> end points". A relative FILE is resolved against
 * the current folder (the IDE cannot know it) and the full name is sent.
 * Exit code 0 when one accepted, 1 when none did, 2 on a usage error. Build
 * with a Windows C compiler, e.g.: i686-w64-mingw32-gcc -std=c89 -municode ide_request_send.c
 */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "tavosw_ide_request.h"

typedef struct TSend {
    COPYDATASTRUCT Data;
    int Found;
    int Accepted;
} TSend;

static BOOL IsEndPoint(HWND Window)
{
    wchar_t ClassName[257];
    if (GetWindowLongW(Window, GWL_USERDATA) != TAVOSW_IDE_WINDOW_TAG)
        return FALSE;
    if (GetClassNameW(Window, ClassName, 257) <= 0)
        return FALSE;
    return lstrcmpiW(ClassName, TAVOSW_IDE_CLASS_NAME_W) == 0;
}

static BOOL CALLBACK SendToEndPoint(HWND Window, LPARAM Param)
{
    TSend *Send = (TSend *)Param;
    DWORD_PTR Answer = 0;
    if (!IsEndPoint(Window))
        return TRUE;
    ++Send->Found;
    /* A hung end point is skipped; one that answers the probe gets the request. */
    if (!SendMessageTimeoutW(Window, WM_NULL, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG, TAVOSW_IDE_PROBE_TIMEOUT_MS,
            &Answer))
        return TRUE;
    Answer = SendMessageW(Window, WM_COPYDATA, 0, (LPARAM)&Send->Data);
    if ((Answer & 0xFF) == TAVOSW_IDE_ANSWER_ACCEPTED)
        ++Send->Accepted;
    return TRUE;
}

static int ParseInt(const wchar_t *Text, long Min, long Max, int *Value)
{
    wchar_t *End = NULL;
    long V = wcstol(Text, &End, 10);
    if (End == Text || *End != L'\0' || V < Min || V > Max)
        return 0;
    *Value = (int)V;
    return 1;
}

int wmain(int argc, wchar_t **argv)
{
    static TIDENotifierData Record; /* zero: also the reserved bytes */
    static wchar_t FullName[TAVOSW_IDE_MAX_FILE_NAME + 1];
    TSend Send;
    size_t Length;
    int Version = TAVOSW_IDE_ANY;

    if (argc < 4 || argc > 5 || !ParseInt(argv[2], 1, 2147483647L, &Record.LineNo) ||
        !ParseInt(argv[3], 1, TAVOSW_IDE_MAX_COLUMN, &Record.ColNo) ||
        (argc == 5 && !ParseInt(argv[4], 0, 16, &Version))) {
        fputs("usage: ide-request-send FILE LINE COL [IDEVERSION]\n", stderr);
        return 2;
    }
    /* 0 when no full name can be made, more than fits when it is too long. */
    Length = argv[1][0] == L'\0' ? 0 : GetFullPathNameW(argv[1], TAVOSW_IDE_MAX_FILE_NAME + 1, FullName, NULL);
    if (Length == 0 || Length > TAVOSW_IDE_MAX_FILE_NAME) {
        fputs("ide-request-send: FILE must have 1 to 4096 characters\n", stderr);
        return 2;
    }
    /* Windows' wchar_t is UTF-16: the name is copied unit by unit. */
    memcpy(Record.FileName, FullName, Length * sizeof(wchar_t));
    Record.Cmd = incEditModule;
    Record.IDEVersion = Version;

    Send.Data.dwData = 0;
    Send.Data.cbData = sizeof Record;
    Send.Data.lpData = &Record;
    Send.Found = 0;
    Send.Accepted = 0;
    EnumWindows(SendToEndPoint, (LPARAM)&Send);
    printf("accepted by %d of %d end points\n", Send.Accepted, Send.Found);
    return Send.Accepted > 0 ? 0 : 1;
}
