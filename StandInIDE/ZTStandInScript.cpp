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

namespace {

using TWords = std::vector<std::string>;

// What a command did: carried out, the end of the run, or refused for Why
// ("unknown-command" for words that fit none of the command's forms).
struct TOutcome {
    TZTScriptResult Result = TZTScriptResult::Continue;
    const char* Why = nullptr;
};
constexpr TOutcome Done{};
constexpr TOutcome Refused(const char* Why) { return TOutcome{TZTScriptResult::Error, Why}; }
constexpr TOutcome Unknown = Refused("unknown-command");

TOutcome Quit(TZTStandInHost&, const TWords& W)
{
    return W.size() == 1 ? TOutcome{TZTScriptResult::Quit, nullptr} : Unknown;
}

TOutcome Open(TZTStandInHost& Host, const TWords& W)
{
    if (W.size() == 1)
        return Refused("bad-argument"); // no file named
    if (W.size() != 2)
        return Unknown;
    Host.OpenFile(ZTStandInWide(W[1]));
    return Done;
}

TOutcome Caret(TZTStandInHost& Host, const TWords& W)
{
    long Line = 0, Col = 0;
    if (W.size() != 3)
        return Unknown;
    if (!ParseInt(W[1], INT32_MIN, INT32_MAX, Line) || !ParseInt(W[2], INT16_MIN, INT16_MAX, Col))
        return Refused("bad-number");
    if (!Host.MoveCaret(static_cast<int32_t>(Line), static_cast<int16_t>(Col)))
        Host.Event("caret no-view");
    return Done;
}

TOutcome Debugger(TZTStandInHost& Host, const TWords& W)
{
    if (W.size() != 2 || (W[1] != "on" && W[1] != "off"))
        return Unknown;
    Host.SetDebugging(W[1] == "on");
    return Done;
}

TOutcome Show(TZTStandInHost& Host, const TWords& W)
{
    if (W.size() != 2)
        return Unknown;
    return Host.ShowForm(FormName(W[1])) ? Done : Refused("no-such-form");
}

TOutcome State(TZTStandInHost& Host, const TWords& W)
{
    if (W.size() != 3)
        return Unknown;
    TZTWindowState State = wsNormal;
    if (W[2] == "minimized")
        State = wsMinimized;
    else if (W[2] == "maximized")
        State = wsMaximized;
    else if (W[2] != "normal")
        return Refused("bad-argument");
    return Host.SetFormState(FormName(W[1]), State) ? Done : Refused("no-such-form");
}

TOutcome Activate(TZTStandInHost& Host, const TWords& W)
{
    if (W.size() != 2)
        return Unknown;
    Host.ActivateForm(W[1] == "none" ? std::wstring() : FormName(W[1]));
    return Done;
}

TOutcome Mouse(TZTStandInHost& Host, const TWords& W)
{
    long X = 0, Y = 0;
    if (W.size() != 3)
        return Unknown;
    if (!ParseInt(W[1], INT_MIN, INT_MAX, X) || !ParseInt(W[2], INT_MIN, INT_MAX, Y))
        return Refused("bad-number");
    Host.MoveMouse(static_cast<int>(X), static_cast<int>(Y));
    return Done;
}

TOutcome Click(TZTStandInHost& Host, const TWords& W)
{
    if (W.size() != 2)
        return Unknown;
    Host.ClickMenu(ZTStandInWide(W[1]));
    return Done;
}

TOutcome ClickAction(TZTStandInHost& Host, const TWords& W)
{
    long Tag = 0;
    if (W.size() != 4)
        return Unknown;
    if (!ParseInt(W[3], INT32_MIN, INT32_MAX, Tag))
        return Refused("bad-number");
    Host.ClickMenuViaAction(ZTStandInWide(W[1]), ZTStandInWide(W[2]), static_cast<int32_t>(Tag));
    return Done;
}

TOutcome App(TZTStandInHost& Host, const TWords& W)
{
    if (W.size() != 2 || (W[1] != "active" && W[1] != "inactive"))
        return Unknown;
    Host.SetAppActive(W[1] == "active");
    return Done;
}

TOutcome Dock(TZTStandInHost& Host, const TWords& W)
{
    long Count = 0;
    if (W.size() != 2)
        return Unknown;
    if (!ParseInt(W[1], 0, 64, Count))
        return Refused("bad-number");
    Host.SetDockedControls(static_cast<int>(Count));
    return Done;
}

TOutcome Inspector(TZTStandInHost& Host, const TWords& W)
{
    if (W.size() != 3 || W[1] != "dock")
        return Unknown;
    if (W[2] == "main")
        Host.DockInspector(TZTInspectorDock::MainForm);
    else if (W[2] == "site")
        Host.DockInspector(TZTInspectorDock::DockSite);
    else if (W[2] == "none")
        Host.DockInspector(TZTInspectorDock::Floating);
    else
        return Refused("bad-argument");
    return Done;
}

TOutcome Answer(TZTStandInHost& Host, const TWords& W)
{
    long Button = 0, After = 0;
    const size_t N = W.size();
    if (N != 2 && !(N == 4 && W[2] == "after"))
        return Unknown;
    if (!ParseInt(W[1], 0, 11, Button) || (N == 4 && !ParseInt(W[3], 0, 3600000, After)))
        return Refused("bad-number");
    Host.SetMessageBoxAnswer(static_cast<int>(Button), static_cast<unsigned>(After));
    Host.Event("answer " + std::to_string(Button) + (After ? " after=" + std::to_string(After) : std::string()));
    return Done;
}

TOutcome Pump(TZTStandInHost& Host, const TWords& W)
{
    long Ms = 0;
    if (W.size() != 2)
        return Unknown;
    if (!ParseInt(W[1], 0, 3600000, Ms))
        return Refused("bad-number");
    Host.Pump(static_cast<unsigned>(Ms));
    return Done;
}

TOutcome PumpRequests(TZTStandInHost& Host, const TWords& W)
{
    long Count = 0, Ms = 60000;
    const size_t N = W.size();
    if (N != 2 && N != 3)
        return Unknown;
    if (!ParseInt(W[1], 0, INT_MAX, Count) || (N == 3 && !ParseInt(W[2], 0, 3600000, Ms)))
        return Refused("bad-number");
    Host.PumpUntilRequests(static_cast<int>(Count), static_cast<unsigned>(Ms));
    return Done;
}

TOutcome Dump(TZTStandInHost& Host, const TWords& W)
{
    if (W.size() != 1)
        return Unknown;
    Host.Dump();
    return Done;
}

TOutcome Echo(TZTStandInHost& Host, const TWords& W)
{
    std::string Text;
    for (size_t I = 1; I < W.size(); ++I)
        Text += (I > 1 ? " " : "") + W[I];
    Host.Event("echo " + ZTStandInQuote(ZTStandInWide(Text)));
    return Done;
}

struct TCommand {
    const char* Name;
    const char* Arguments; // as the help shows them
    const char* Help; // "\n" starts a continuation line
    TOutcome (*Run)(TZTStandInHost& Host, const TWords& Words);
};

// The commands, in the order the help lists them.
const TCommand Commands[] = {
    {"open", "FILE", "open FILE in the editor (as File|Open would)", Open},
    {"caret", "LINE COL", "move the caret of the top edit view, and the view to it", Caret},
    {"debugger", "on|off", "a process is being debugged, or none", Debugger},
    {"show", "main|inspector", "show the form (AppBuilder, PropertyInspector); OnShow fires", Show},
    {"state", "main|inspector normal|minimized|maximized", "write the form's WindowState", State},
    {"activate", "main|inspector|none", "make the form the active window, or none", Activate},
    {"mouse", "X Y", "move the mouse for real (SetCursorPos) and deliver the move", Mouse},
    {"click", "PATH", "click a menu item by caption path, e.g. \"Tools|Editor Options...\"", Click},
    {"click-action", "PATH CAPTION TAG", "click it through an action of that caption and tag", ClickAction},
    {"app", "active|inactive", "the IDE is the active application or not", App},
    {"dock", "N", "N controls docked into DockBottomPanel", Dock},
    {"inspector", "dock main|site|none", "dock the PropertyInspector into the main form, a dock site, or float it",
        Inspector},
    {"answer", "N [after MS]",
        "answer every message box with button N (0: its first button),\n"
        "at once or after the box stayed open MS milliseconds",
        Answer},
    {"pump", "MS", "process messages for MS milliseconds", Pump},
    {"pump-requests", "N [MS]", "process messages until N requests were served (default 60000 ms)", PumpRequests},
    {"dump", "", "write the state to the transcript", Dump},
    {"echo", "TEXT", "write TEXT to the transcript", Echo},
    {"quit", "", "end the run", Quit},
};

// The help's column of explanations.
constexpr size_t HelpColumn = 31;

std::string MakeHelp()
{
    std::string Help = "Commands (one per line; words with blanks in double quotes; # starts a comment):\n";
    for (const TCommand& C : Commands) {
        std::string Line = std::string("  ") + C.Name + (*C.Arguments ? std::string(" ") + C.Arguments : "");
        Line += Line.size() < HelpColumn ? std::string(HelpColumn - Line.size(), ' ') : std::string("  ");
        for (const char* H = C.Help; *H; ++H) {
            Line += *H;
            if (*H == '\n')
                Line += std::string(HelpColumn, ' ');
        }
        Help += Line + "\n";
    }
    return Help;
}

} // namespace

const char* ZTStandInCommandHelp()
{
    static const std::string Help = MakeHelp();
    return Help.c_str();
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
    for (const TCommand& C : Commands)
        if (W[0] == C.Name) {
            const TOutcome Outcome = C.Run(Host, W);
            return Outcome.Why ? Error(Outcome.Why) : Outcome.Result;
        }
    return Error("unknown-command");
}
