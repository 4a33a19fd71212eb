// idehost.exe: the stand-in IDE. Plays one IDE generation around a plug-in
// library: loads it, calls its INITWIZARD0001 with the services object, runs
// the commands of a script (or standard input) in a real message loop, then
// calls the plug-in's terminate procedure and unloads the library. Every
// event goes to standard output, one line each.
#include "ZTIDEGenerations.h"
#include "ZTPluginLibrary.h"
#include "ZTStandInHost.h"
#include "ZTStandInScript.h"

#include <shellapi.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>

namespace {

const char* const Usage =
    "Usage: idehost.exe [options] [PLUGIN.dll]\n"
    "Plays the IDE around a plug-in library and writes a transcript to standard output.\n"
    "Options:\n"
    "  --ide N          IDE generation to play: " ZT_IDE_VERSIONS_TEXT
    " (default 16)\n"
    "  --rows N         rows of every edit view (default 40)\n"
    "  --script FILE    read the commands from FILE (default: standard input)\n"
    "  --without NAME   do not offer a service: ota, modules, editors, actions, debugger,\n"
    "                   messages, nta, vcl, zt-messages (may be repeated)\n"
    "  --unlisted FORM  leave the form AppBuilder, PropertyInspector or DockSite out of\n"
    "                   the application's components (may be repeated)\n"
    "  --before-load COMMAND  run the script command COMMAND before the plug-in is loaded,\n"
    "                   e.g. \"dock 1\" or \"state main maximized\" (may be repeated)\n"
    "  --version        the program's version\n"
    "  --help           this text\n"
    "Exit status: 0 done; 1 bad command line or the plug-in could not be loaded; 2 a command failed.\n\n";

void WriteLine(const std::string& Line)
{
    std::fwrite(Line.data(), 1, Line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

BOOL __stdcall RegisterWizard(IZTUnknown* /*Wizard*/)
{
    WriteLine("wizard register refused");
    return FALSE;
}

bool ParseNumber(const std::wstring& S, int Min, int Max, int& Value)
{
    if (S.empty() || S.size() > 9)
        return false;
    int V = 0;
    for (wchar_t C : S) {
        if (C < L'0' || C > L'9')
            return false;
        V = V * 10 + (C - L'0');
    }
    if (V < Min || V > Max)
        return false;
    Value = V;
    return true;
}

uint32_t ServiceBit(const std::wstring& Name)
{
    struct {
        const wchar_t* Name;
        uint32_t Bit;
    } const Table[] = {{L"ota", ssvOTAServices}, {L"modules", ssvModules}, {L"editors", ssvEditors},
        {L"actions", ssvActions}, {L"debugger", ssvDebugger}, {L"messages", ssvMessages}, {L"nta", ssvNTA},
        {L"vcl", ssvVCL}, {L"zt-messages", ssvZTMessages}};
    for (const auto& E : Table)
        if (Name == E.Name)
            return E.Bit;
    return 0;
}

// Reads one line (without its end) from File; false at the end.
bool ReadLine(FILE* File, std::string& Line)
{
    Line.clear();
    int C;
    while ((C = std::fgetc(File)) != EOF) {
        if (C == '\n')
            return true;
        Line += static_cast<char>(C);
    }
    return !Line.empty();
}

// "idehost <version>" from the program's version resource.
std::string VersionText()
{
    wchar_t Path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, Path, MAX_PATH);
    DWORD Ignored = 0;
    std::vector<BYTE> Block(::GetFileVersionInfoSizeW(Path, &Ignored));
    VS_FIXEDFILEINFO* Fixed = nullptr;
    UINT Size = 0;
    if (Block.empty() || !::GetFileVersionInfoW(Path, 0, static_cast<DWORD>(Block.size()), Block.data()) ||
        !::VerQueryValueW(Block.data(), L"\\", reinterpret_cast<void**>(&Fixed), &Size) || !Fixed)
        return "idehost (no version information)\n";
    return "idehost " + std::to_string(HIWORD(Fixed->dwFileVersionMS)) + "." +
        std::to_string(LOWORD(Fixed->dwFileVersionMS)) + "." + std::to_string(HIWORD(Fixed->dwFileVersionLS)) + "." +
        std::to_string(LOWORD(Fixed->dwFileVersionLS)) + "\n";
}

} // namespace

int main()
{
    // Transcript lines end in "\n" alone.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    int Argc = 0;
    wchar_t** Argv = ::CommandLineToArgvW(::GetCommandLineW(), &Argc);
    std::vector<std::wstring> Args(Argv + 1, Argv + Argc);
    ::LocalFree(Argv);

    TZTStandInOptions Options;
    std::wstring Script, Plugin;
    std::vector<std::string> BeforeLoad;
    for (size_t I = 0; I < Args.size(); ++I) {
        const std::wstring& A = Args[I];
        bool HasValue = I + 1 < Args.size();
        if (A == L"--help" || A == L"-h" || A == L"/?") {
            std::fputs(Usage, stdout);
            std::fputs(ZTStandInCommandHelp(), stdout);
            return 0;
        } else if (A == L"--version") {
            std::fputs(VersionText().c_str(), stdout);
            return 0;
        } else if (A == L"--ide" && HasValue) {
            if (!ParseNumber(Args[++I], 0, 99, Options.Generation) || !ZTIsHostGeneration(Options.Generation)) {
                std::fputs("idehost: --ide takes " ZT_IDE_VERSIONS_TEXT "\n", stderr);
                return 1;
            }
        } else if (A == L"--rows" && HasValue) {
            if (!ParseNumber(Args[++I], 1, 10000, Options.Rows)) {
                std::fputs("idehost: --rows takes a number from 1 to 10000\n", stderr);
                return 1;
            }
        } else if (A == L"--before-load" && HasValue) {
            BeforeLoad.push_back(ZTStandInUtf8(Args[++I]));
        } else if (A == L"--script" && HasValue) {
            Script = Args[++I];
        } else if (A == L"--without" && HasValue) {
            uint32_t Bit = ServiceBit(Args[++I]);
            if (!Bit) {
                std::fputs("idehost: unknown service for --without\n", stderr);
                return 1;
            }
            Options.Services &= ~Bit;
        } else if (A == L"--unlisted" && HasValue) {
            const std::wstring& Form = Args[++I];
            if (Form != L"AppBuilder" && Form != L"PropertyInspector" && Form != L"DockSite") {
                std::fputs("idehost: --unlisted takes AppBuilder, PropertyInspector or DockSite\n", stderr);
                return 1;
            }
            Options.UnlistedForms.push_back(Form);
        } else if (!A.empty() && A[0] != L'-' && Plugin.empty()) {
            Plugin = A;
        } else {
            std::fprintf(stderr, "idehost: unexpected argument %s\n%s", ZTStandInUtf8(A).c_str(), Usage);
            return 1;
        }
    }

    FILE* In = stdin;
    if (!Script.empty()) {
        In = ::_wfopen(Script.c_str(), L"rb");
        if (!In) {
            std::fprintf(stderr, "idehost: cannot read %s\n", ZTStandInUtf8(Script).c_str());
            return 1;
        }
    }

    Options.Transcript = WriteLine;
    int Status = 0;
    bool Refused = false;
    TZTPluginLibrary Library;
    {
        TZTStandInHost Host(Options);
        // The states the plug-in finds when it starts.
        for (const std::string& Command : BeforeLoad)
            Refused = ZTRunCommand(Host, Command) == TZTScriptResult::Error || Refused;
        if (!Plugin.empty()) {
            if (!Library.Load(Plugin)) {
                Host.Event("plugin load " + ZTStandInQuote(Plugin) +
                    " result=failed error=" + std::to_string(Library.LoadError()));
                Status = 1;
            } else {
                Host.Event("plugin load " + ZTStandInQuote(Plugin) + " result=ok");
                if (!Library.HasEntry()) {
                    Host.Event("plugin init missing");
                    Status = 1;
                } else {
                    BOOL Ok = Library.Enter(Host.Services(), RegisterWizard);
                    Host.Event("plugin init result=" + std::to_string(Ok ? 1 : 0) +
                        " terminate=" + (Library.HasTerminate() ? "set" : "none"));
                }
            }
        }

        if (Status == 0) {
            std::string Line;
            while (ReadLine(In, Line)) {
                TZTScriptResult R = ZTRunCommand(Host, Line);
                if (R == TZTScriptResult::Quit)
                    break;
                if (R == TZTScriptResult::Error)
                    Refused = true;
            }
        }

        // The IDE calls the terminate procedure before it unloads the library,
        // also after a failed entry that had already handed one back.
        if (Library.HasTerminate()) {
            Host.Event("plugin terminate");
            Library.Terminate();
        }
    }
    // The forms are gone now (their destroy notifications fired while the
    // library was still loaded); the library goes last.
    if (Library.Loaded()) {
        Library.Unload();
        WriteLine("plugin unload");
    }
    if (In != stdin)
        std::fclose(In);
    if (Refused && Status == 0)
        Status = 2;
    WriteLine("host exit status=" + std::to_string(Status));
    return Status;
}
