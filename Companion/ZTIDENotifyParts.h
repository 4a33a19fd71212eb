// The parts of ide-notify, one file each: the command line
// (ZTIDENotifyArgs.cpp), sending requests (ZTIDENotifySend.cpp), whois and
// its JSON (ZTIDENotifyWhois.cpp), listen (ZTIDENotifyListen.cpp); and what
// they share: the end point's name, the IDE versions, the parsed options,
// the output. The exit codes are those of ZTIDENotifyTool.h.
#pragma once

#include "ZTIDEGenerations.h"
#include "ZTIDENotifyTool.h"
#include "ZTTextConv.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ZTIDENotify {

const wchar_t* const EndPointName = L"TAVOSW IDE";
const wchar_t* const EndPointClass = L"TAVOSW.WinNotifier.TAVOSW IDE";

constexpr long DefaultTimeoutSeconds = 30;
// IDE versions a request can name, besides 0 (any).
const std::int32_t IDEVersions[] = {ZT_IDE_VERSION_NUMBERS};

// Writes Text to F at once: each line is there when it is written.
inline void Write(std::FILE* F, const std::string& Text)
{
    std::fwrite(Text.data(), 1, Text.size(), F);
    std::fflush(F);
}

inline std::string Utf8(const std::wstring& Text) { return ZTWideToUtf8(Text); }

// One line of output per name, whatever the name holds.
inline std::string PrintableName(const std::wstring& Name)
{
    std::wstring Safe = Name;
    for (wchar_t& C : Safe)
        if (C < 0x20 || C == 0x7F)
            C = L'?';
    return Utf8(Safe);
}

// The command line as parsed.
struct TOptions {
    std::wstring Command;
    std::optional<std::wstring> File;
    std::int32_t Line = 1;
    std::int32_t Col = 1;
    bool PositionGiven = false;
    std::int32_t IDEVersion = 0;
    bool IDEVersionGiven = false;
    std::optional<DWORD> Pid;
    bool Foreground = false;
    bool Json = false;
    long Timeout = DefaultTimeoutSeconds;
    long Count = 0;
    long Seconds = 0;
    bool Help = false;
    bool Version = false;
};

// A usage error; its message is said with a pointer to --help.
class EUsage {
public:
    explicit EUsage(std::string Message) : FMessage(std::move(Message)) {}
    const std::string& Message() const { return FMessage; }

private:
    std::string FMessage;
};

// The command line: the options of Args (after the program name), checked
// against the command; a usage error is thrown as EUsage.
TOptions ParseArgs(const std::vector<std::wstring>& Args);
// The text of "ide-notify --help".
extern const char* const HelpText;

// The commands: each writes its output to Out, its messages to Err, and
// returns the exit code.
int RunRequest(const TOptions& O, std::FILE* Out, std::FILE* Err); // edit, status, reload-*
int RunWhois(const TOptions& O, std::FILE* Out, std::FILE* Err);
int RunListen(const TOptions& O, std::FILE* Out, std::FILE* Err);

} // namespace ZTIDENotify
