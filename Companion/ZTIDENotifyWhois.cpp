// ide-notify whois: the end points that answer the identity query, one line
// each or as one JSON array, with their process's program and main window.
#include "ZTIDENotifySend.h"

namespace ZTIDENotify {

namespace {

// A text in double quotes with '"' and '\' escaped.
std::string Quoted(const std::wstring& Text)
{
    std::string Result = "\"";
    for (char C : PrintableName(Text)) {
        if (C == '"' || C == '\\')
            Result += '\\';
        Result += C;
    }
    return Result + "\"";
}

// A JSON string: '"', '\' and control characters escaped, the rest as UTF-8.
std::string JsonString(const std::wstring& Text)
{
    std::string Result = "\"";
    for (unsigned char C : Utf8(Text)) {
        if (C == '"' || C == '\\') {
            Result += '\\';
            Result += static_cast<char>(C);
        } else if (C < 0x20) {
            char Escape[8];
            std::snprintf(Escape, sizeof Escape, "\\u%04x", C);
            Result += Escape;
        } else {
            Result += static_cast<char>(C);
        }
    }
    return Result + "\"";
}

std::wstring ProgramPath(DWORD Pid)
{
    const TZTKernelHandle Process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, Pid));
    if (!Process)
        return std::wstring();
    wchar_t Buffer[32768];
    DWORD Size = 32768;
    std::wstring Path;
    if (::QueryFullProcessImageNameW(Process.get(), 0, Buffer, &Size))
        Path.assign(Buffer, Size);
    return Path;
}

std::wstring BaseName(const std::wstring& Path)
{
    const size_t Slash = Path.find_last_of(L"\\/");
    return Slash == std::wstring::npos ? Path : Path.substr(Slash + 1);
}

struct TMainWindowSearch {
    DWORD Pid;
    int BestScore = -1;
    std::wstring Title;
};

BOOL CALLBACK ConsiderMainWindow(HWND Window, LPARAM Param)
{
    auto* Search = reinterpret_cast<TMainWindowSearch*>(Param);
    wchar_t Title[512];
    wchar_t Class[257];
    if (WindowProcess(Window) != Search->Pid || ::GetWindow(Window, GW_OWNER) ||
        ::GetWindowTextW(Window, Title, 512) <= 0 || ::GetClassNameW(Window, Class, 257) <= 0)
        return TRUE;
    // Every thread's input method window is no main window.
    if (::lstrcmpiW(Class, L"IME") == 0 || ::lstrcmpiW(Class, L"MSCTFIME UI") == 0)
        return TRUE;
    const int Score = (::GetMenu(Window) ? 2 : 0) + (::IsWindowVisible(Window) ? 1 : 0);
    if (Score > Search->BestScore) {
        Search->BestScore = Score;
        Search->Title = Title;
    }
    return TRUE;
}

// The title of the process's main window: of its unowned top-level windows
// with a title, one with a menu bar before one without, then a visible one
// before a hidden one.
std::wstring MainWindowTitle(DWORD Pid)
{
    TMainWindowSearch Search{Pid, -1, {}};
    ::EnumWindows(&ConsiderMainWindow, reinterpret_cast<LPARAM>(&Search));
    return Search.Title;
}

} // namespace

int RunWhois(const TOptions& O, std::FILE* Out, std::FILE* Err)
{
    const UINT TimeoutMs = static_cast<UINT>(O.Timeout) * 1000u;
    TReplyWindow Reply;
    const auto EndPoints = FindEndPoints(O.Pid, Err);
    std::string Json;
    int Answered = 0;
    for (const TEndPoint& EndPoint : EndPoints) {
        const auto Pid = Reply.QueryProcessId(EndPoint.Window, TimeoutMs);
        if (!Pid) {
            Write(Err, "ide-notify: " + EndPointIn(EndPoint) + " did not answer\n");
            continue;
        }
        if (!IsOwnIdentity(EndPoint, *Pid, "it is not listed", Err))
            continue;
        ++Answered;
        const auto Version = AnsweredVersion(Reply, EndPoint.Window, TimeoutMs);
        const std::wstring Path = ProgramPath(*Pid);
        const std::wstring Title = MainWindowTitle(*Pid);
        if (O.Json) {
            Json += std::string(Json.empty() ? "[\n" : ",\n") + "  {\"pid\": " + std::to_string(*Pid) +
                ", \"ide\": " + (Version ? std::to_string(*Version) : "null") +
                ", \"program\": " + JsonString(BaseName(Path)) + ", \"path\": " + JsonString(Path) +
                ", \"title\": " + JsonString(Title) + "}";
        } else {
            Write(Out,
                "pid=" + std::to_string(*Pid) + " ide=" + (Version ? std::to_string(*Version) : "-") +
                    " program=" + Quoted(BaseName(Path)) + " title=" + Quoted(Title) + "\n");
        }
    }
    if (O.Json)
        Write(Out, Json.empty() ? "[]\n" : Json + "\n]\n");
    if (EndPoints.empty())
        ReportNoEndPoint(O.Pid, Err);
    return Answered > 0 ? IDENotifyAccepted : IDENotifyRefused;
}

} // namespace ZTIDENotify
