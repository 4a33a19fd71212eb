#include "ZTStandInScript.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// A whole decimal number in [Min, Max].
bool ParseInt(const std::string& S, long Min, long Max, long& Value)
{
    if (S.empty())
        return false;
    errno = 0;
    char* End = nullptr;
    long V = std::strtol(S.c_str(), &End, 10);
    if (errno != 0 || *End != '\0' || V < Min || V > Max)
        return false;
    Value = V;
    return true;
}

// A form named in a command: "main" and "inspector" stand for the two the
// plug-in tracks.
std::wstring FormName(const std::string& Word)
{
    return Word == "main" ? L"AppBuilder" : Word == "inspector" ? L"PropertyInspector" : ZTStandInWide(Word);
}

} // namespace

bool ZTSplitCommand(const std::string& Line, std::vector<std::string>& Words)
{
    Words.clear();
    size_t I = 0;
    while (I < Line.size()) {
        while (I < Line.size() && (Line[I] == ' ' || Line[I] == '\t' || Line[I] == '\r' || Line[I] == '\n'))
            ++I;
        if (I >= Line.size())
            break;
        std::string W;
        if (Line[I] == '"') {
            ++I;
            bool Closed = false;
            while (I < Line.size()) {
                char C = Line[I++];
                if (C == '\\' && I < Line.size() && (Line[I] == '"' || Line[I] == '\\')) {
                    W += Line[I++];
                } else if (C == '"') {
                    Closed = true;
                    break;
                } else {
                    W += C;
                }
            }
            if (!Closed)
                return false;
        } else {
            while (I < Line.size() && Line[I] != ' ' && Line[I] != '\t' && Line[I] != '\r' && Line[I] != '\n')
                W += Line[I++];
        }
        Words.push_back(W);
    }
    return true;
}

const char* ZTStandInCommandHelp()
{
    return "Commands (one per line; words with blanks in double quotes; # starts a comment):\n"
           "  open FILE                    open FILE in the editor (as File|Open would)\n"
           "  caret LINE COL               move the caret of the top edit view, and the view to it\n"
           "  debugger on|off              a process is being debugged, or none\n"
           "  show main|inspector          show the form (AppBuilder, PropertyInspector); OnShow fires\n"
           "  state main|inspector normal|minimized|maximized  write the form's WindowState\n"
           "  activate main|inspector|none make the form the active window, or none\n"
           "  mouse X Y                    move the mouse for real (SetCursorPos) and deliver the move\n"
           "  click PATH                   click a menu item by caption path, e.g. \"Tools|Editor Options...\"\n"
           "  click-action PATH CAPTION TAG  click it through an action of that caption and tag\n"
           "  app active|inactive          the IDE is the active application or not\n"
           "  dock N                       N controls docked into DockBottomPanel\n"
           "  inspector dock main|site|none  dock the PropertyInspector into the main form, a dock site, or float it\n"
           "  answer N [after MS]          answer every message box with button N (0: its first button),\n"
           "                               at once or after the box stayed open MS milliseconds\n"
           "  pump MS                      process messages for MS milliseconds\n"
           "  pump-requests N [MS]         process messages until N requests were served (default 60000 ms)\n"
           "  dump                         write the state to the transcript\n"
           "  echo TEXT                    write TEXT to the transcript\n"
           "  quit                         end the run\n";
}

TZTScriptResult ZTRunCommand(TZTStandInHost& Host, const std::string& Line)
{
    std::vector<std::string> W;
    auto Error = [&Host, &Line](const char* Why) {
        Host.Event("script error " + std::string(Why) + " command=" + ZTStandInQuote(ZTStandInWide(Line)));
        return TZTScriptResult::Error;
    };
    if (!ZTSplitCommand(Line, W))
        return Error("unterminated-quote");
    if (W.empty() || W[0][0] == '#')
        return TZTScriptResult::Continue;
    const std::string& C = W[0];
    const size_t N = W.size();
    long A = 0, B = 0;

    if (C == "quit" && N == 1)
        return TZTScriptResult::Quit;
    if (C == "open" && N == 2) {
        Host.OpenFile(ZTStandInWide(W[1]));
    } else if (C == "caret" && N == 3) {
        if (!ParseInt(W[1], INT32_MIN, INT32_MAX, A) || !ParseInt(W[2], INT16_MIN, INT16_MAX, B))
            return Error("bad-number");
        if (!Host.MoveCaret(static_cast<int32_t>(A), static_cast<int16_t>(B)))
            Host.Event("caret no-view");
    } else if (C == "debugger" && N == 2 && (W[1] == "on" || W[1] == "off")) {
        Host.SetDebugging(W[1] == "on");
    } else if (C == "show" && N == 2) {
        if (!Host.ShowForm(FormName(W[1])))
            return Error("no-such-form");
    } else if (C == "state" && N == 3) {
        TZTWindowState State = wsNormal;
        if (W[2] == "minimized")
            State = wsMinimized;
        else if (W[2] == "maximized")
            State = wsMaximized;
        else if (W[2] != "normal")
            return Error("bad-argument");
        if (!Host.SetFormState(FormName(W[1]), State))
            return Error("no-such-form");
    } else if (C == "activate" && N == 2) {
        Host.ActivateForm(W[1] == "none" ? std::wstring() : FormName(W[1]));
    } else if (C == "mouse" && N == 3) {
        if (!ParseInt(W[1], INT_MIN, INT_MAX, A) || !ParseInt(W[2], INT_MIN, INT_MAX, B))
            return Error("bad-number");
        Host.MoveMouse(static_cast<int>(A), static_cast<int>(B));
    } else if (C == "click" && N == 2) {
        Host.ClickMenu(ZTStandInWide(W[1]));
    } else if (C == "click-action" && N == 4) {
        if (!ParseInt(W[3], INT32_MIN, INT32_MAX, A))
            return Error("bad-number");
        Host.ClickMenuViaAction(ZTStandInWide(W[1]), ZTStandInWide(W[2]), static_cast<int32_t>(A));
    } else if (C == "app" && N == 2 && (W[1] == "active" || W[1] == "inactive")) {
        Host.SetAppActive(W[1] == "active");
    } else if (C == "dock" && N == 2) {
        if (!ParseInt(W[1], 0, 64, A))
            return Error("bad-number");
        Host.SetDockedControls(static_cast<int>(A));
    } else if (C == "inspector" && N == 3 && W[1] == "dock") {
        if (W[2] == "main")
            Host.DockInspector(TZTInspectorDock::MainForm);
        else if (W[2] == "site")
            Host.DockInspector(TZTInspectorDock::DockSite);
        else if (W[2] == "none")
            Host.DockInspector(TZTInspectorDock::Floating);
        else
            return Error("bad-argument");
    } else if (C == "answer" && (N == 2 || (N == 4 && W[2] == "after"))) {
        if (!ParseInt(W[1], 0, 11, A) || (N == 4 && !ParseInt(W[3], 0, 3600000, B)))
            return Error("bad-number");
        Host.SetMessageBoxAnswer(static_cast<int>(A), static_cast<unsigned>(B));
        Host.Event("answer " + std::to_string(A) + (B ? " after=" + std::to_string(B) : std::string()));
    } else if (C == "pump" && N == 2) {
        if (!ParseInt(W[1], 0, 3600000, A))
            return Error("bad-number");
        Host.Pump(static_cast<unsigned>(A));
    } else if (C == "pump-requests" && (N == 2 || N == 3)) {
        B = 60000;
        if (!ParseInt(W[1], 0, INT_MAX, A) || (N == 3 && !ParseInt(W[2], 0, 3600000, B)))
            return Error("bad-number");
        Host.PumpUntilRequests(static_cast<int>(A), static_cast<unsigned>(B));
    } else if (C == "dump" && N == 1) {
        Host.Dump();
    } else if (C == "echo") {
        std::string Text;
        for (size_t I = 1; I < N; ++I)
            Text += (I > 1 ? " " : "") + W[I];
        Host.Event("echo " + ZTStandInQuote(ZTStandInWide(Text)));
    } else {
        return Error("unknown-command");
    }
    return TZTScriptResult::Continue;
}
