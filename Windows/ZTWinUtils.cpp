#include "ZTWinUtils.h"

#include "ZTHandle.h"
#include "ZTSysCalls.h"
#include "ZTTextConv.h"
#include "ZTUtils.h"

#include <cstdint>
#include <string_view>
#include <vector>

// The image base of the module this code is linked into (the plug-in DLL).
extern "C" IMAGE_DOS_HEADER __ImageBase;

HINSTANCE ZTThisModule() noexcept { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

std::wstring ZTSystemErrorText(DWORD Code, std::wstring_view DroppedAtEnd)
{
    wchar_t* Buffer = nullptr;
    const DWORD Length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, Code, 0, reinterpret_cast<wchar_t*>(&Buffer), 0, nullptr);
    const TZTLocalMemory Owned(Buffer);
    std::wstring Text = (Length && Buffer) ? std::wstring(Buffer, Length) : std::wstring();
    while (!Text.empty() && DroppedAtEnd.find(Text.back()) != std::wstring_view::npos)
        Text.pop_back();
    return Text;
}

namespace {

// The module whose file name ModuleFileName gives (the plug-in's own unless
// SetModuleInstance is running) and the name computed for it.
HINSTANCE GModuleInstance = ZTThisModule();
TString GModuleFileName;
bool GModuleFileNameCached = false;

// The longest path the system can name: 32767 characters and the terminator.
constexpr DWORD LongestPathSize = 32768;

// The host program's file name: the first parameter of its command line.
TString HostProgramName()
{
    const TChar* Line = ::GetCommandLine();
    if (!Line)
        return TString();
    const TChar* P = Line;
    TString Result;
    if (*P == ZT_T('"')) {
        ++P;
        while (*P && *P != ZT_T('"'))
            Result += *P++;
    } else {
        while (*P && *P != ZT_T(' ') && *P != ZT_T('\t'))
            Result += *P++;
    }
    return Result;
}

// The module's name as the system gives it; empty when there is none. A
// name that fills the buffer was cut short: the buffer grows until the name
// fits, up to the longest path the system can name.
TString SystemModuleFileName(HINSTANCE Instance)
{
    for (DWORD Size = MAX_PATH + 1;; Size = Size * 2 > LongestPathSize ? LongestPathSize : Size * 2) {
        std::vector<TChar> Buffer(Size);
        const DWORD Length = ZTSys.GetModuleFileName(Instance, Buffer.data(), Size);
        if (Length == 0)
            return TString();
        if (Length < Size)
            return TString(Buffer.data(), Length);
        if (Size == LongestPathSize)
            return TString();
    }
}

// The long form of Name by the system's conversion; empty when there is no
// conversion or it fails. A result larger than the buffer is the size needed.
TString ConvertedLongName(const TString& Name)
{
    if (!ZTSys.GetLongPathName)
        return TString();
    DWORD Size = MAX_PATH + 1;
    for (int Attempt = 0; Attempt < 2; ++Attempt) {
        std::vector<TChar> Buffer(Size);
        const DWORD Length = ZTSys.GetLongPathName(Name.c_str(), Buffer.data(), Size);
        if (Length == 0 || Length > LongestPathSize)
            return TString();
        if (Length < Size)
            return TString(Buffer.data(), Length);
        Size = Length;
    }
    return TString();
}

#if !defined(ZT_UNICODE)
// The 8-bit call gives a best-fit form of a name that the code page cannot
// hold, which can name a look-alike folder or another file. True and Result
// set for such a name: its short form when that names the same file in the
// code page, else its display form, which names no file.
bool InexactModuleFileName(HINSTANCE Instance, TString& Result)
{
    std::vector<wchar_t> Buffer(LongestPathSize);
    const DWORD Length = ::GetModuleFileNameW(Instance, Buffer.data(), LongestPathSize);
    if (Length == 0 || Length >= LongestPathSize)
        return false;
    const std::wstring Name(Buffer.data(), Length);
    if (ZTExactFromWide(Name, Result))
        return false;
    const DWORD ShortLength = ::GetShortPathNameW(Name.c_str(), Buffer.data(), LongestPathSize);
    if (ShortLength == 0 || ShortLength >= LongestPathSize ||
        !ZTExactFromWide(std::wstring_view(Buffer.data(), ShortLength), Result))
        Result = ZTFromWide(Name);
    return true;
}
#endif

TString ComputeModuleFileName(HINSTANCE Instance)
{
    const TString Name = SystemModuleFileName(Instance);
    if (Name.empty())
        return HostProgramName();
#if !defined(ZT_UNICODE)
    // The long form would bring the best-fit form back.
    TString Exact;
    if (InexactModuleFileName(Instance, Exact))
        return Exact;
#endif

    const TString LongName = ConvertedLongName(Name);
    if (!LongName.empty())
        return LongName;

    WIN32_FIND_DATA Found;
    const TZTFindHandle Search(::FindFirstFile(Name.c_str(), &Found));
    if (!Search)
        return Name;
    return ExtractFilePath(Name) + Found.cFileName;
}

DWORD WindowThread(HWND Window) { return ::GetWindowThreadProcessId(Window, nullptr); }

std::uint16_t GetFPUControlWord()
{
    std::uint16_t Word = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(Word));
    return Word;
}

void SetFPUControlWord(std::uint16_t Word)
{
    // Pending exceptions are cleared first, so unmasking one does not raise it.
    __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(Word));
}

} // namespace

bool IsExistingFile(const TString& Name)
{
    const DWORD Attributes = ::GetFileAttributes(Name.c_str());
    return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool IsExistingFolder(const TString& Name)
{
    const DWORD Attributes = ::GetFileAttributes(Name.c_str());
    return Attributes != INVALID_FILE_ATTRIBUTES && (Attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::wstring ZTFullPathName(const std::wstring& Name)
{
    const DWORD Needed = ::GetFullPathNameW(Name.c_str(), 0, nullptr, nullptr);
    if (Needed == 0)
        return std::wstring();
    std::wstring Full(Needed, L'\0');
    const DWORD Length = ::GetFullPathNameW(Name.c_str(), Needed, Full.data(), nullptr);
    if (Length == 0 || Length >= Needed)
        return std::wstring();
    Full.resize(Length);
    return Full;
}

std::wstring ZTOpenedFileName(const std::wstring& Name)
{
    static constexpr std::wstring_view MainStream = L"::$DATA";
    std::wstring Full = ZTFullPathName(Name);
    // Dropping the suffix can leave trailing dots or blanks, or another
    // suffix: the shorter name is made canonical again.
    while (Full.size() > MainStream.size() &&
        IsSameTextOf<wchar_t>(std::wstring_view(Full).substr(Full.size() - MainStream.size()), MainStream)) {
        Full.resize(Full.size() - MainStream.size());
        Full = ZTFullPathName(Full);
    }
    return Full;
}

bool ForceFolders(const TString& Folder)
{
    if (Folder.empty())
        return false;
    const TString F = ExcludeTrailingDelimiters(Folder);
    if (F.size() < 3 || IsExistingFolder(F))
        return true;
    const TString Parent = ExtractFilePath(F);
    if (Parent == F)
        return true;
    return ForceFolders(Parent) && ::CreateDirectory(F.c_str(), nullptr) != 0;
}

TString GetEnvVar(const TString& Name)
{
    DWORD Size = ::GetEnvironmentVariable(Name.c_str(), nullptr, 0);
    // The value can change between asking for its size and reading it: read
    // again with the larger size until it fits.
    while (Size > 0) {
        std::vector<TChar> Buffer(Size);
        const DWORD Length = ::GetEnvironmentVariable(Name.c_str(), Buffer.data(), Size);
        if (Length < Size)
            return TString(Buffer.data(), Length);
        Size = Length;
    }
    return TString();
}

TString ModuleFileName()
{
    if (!GModuleFileNameCached) {
        GModuleFileName = ComputeModuleFileName(GModuleInstance);
        GModuleFileNameCached = true;
    }
    return GModuleFileName;
}

void SetModuleInstance(HINSTANCE Instance)
{
    const HINSTANCE Previous = GModuleInstance;
    GModuleInstance = Instance;
    GModuleFileNameCached = false;
    GModuleFileName.clear();
    ModuleFileName();
    GModuleInstance = Previous;
}

void ZTDebugOutput(const std::string& TextUtf8) noexcept
{
    try {
        std::wstring Name = ZTToWide(ExtractFileName(ModuleFileName()));
        const std::wstring::size_type Dot = Name.rfind(L'.');
        if (Dot != std::wstring::npos)
            Name.erase(Dot);
        ::OutputDebugStringW((Name + L": " + ZTUtf8ToWide(TextUtf8)).c_str());
    } catch (...) {
        // Out of memory: nothing is left to say it with.
    }
}

void ZTWinUtilsStartup()
{
    ZTSysCallsStartup();
    GModuleInstance = ZTThisModule();
    GModuleFileNameCached = false;
    GModuleFileName.clear();
}

void ZTWinUtilsShutdown()
{
    GModuleFileNameCached = false;
    GModuleFileName = TString();
    ZTSys.GetLongPathName = nullptr;
}

int TaskModalMessageBox(const TString& Caption, const TString& Text, UINT Flags)
{
    const HWND Active = ZTSys.GetActiveWindow();
    const HWND Foreground = ZTSys.GetForegroundWindow();
    DWORD ForegroundProcess = 0;
    if (Foreground)
        ::GetWindowThreadProcessId(Foreground, &ForegroundProcess);

    const int Answer =
        ZTSys.MessageBox(nullptr, Text.c_str(), Caption.c_str(), Flags | MB_TASKMODAL | MB_SETFOREGROUND);

    ZTSys.SetActiveWindow(Active);
    if (Foreground && ForegroundProcess == ::GetCurrentProcessId())
        ZTSys.SetForegroundWindow(Foreground);
    return Answer;
}

LRESULT SendMessageIfResponding(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    // The caller keeps handling the messages sent to its own windows while it
    // waits for the probe, as it does in the SendMessage that follows: two
    // end points probing each other at the same moment would otherwise each
    // wait out the other's full time-out.
    DWORD_PTR Probe = 0;
    if (!::SendMessageTimeout(Window, WM_NULL, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG, ZTProbeTimeout, &Probe))
        return 0;
    return ::SendMessage(Window, Msg, WParam, LParam);
}

bool ForceForegroundWindow(HWND Window)
{
    const HWND Foreground = ZTSys.GetForegroundWindow();
    if (Window == Foreground)
        return true;
    const DWORD ForegroundThread = WindowThread(Foreground);
    const DWORD TargetThread = WindowThread(Window);
    if (ForegroundThread != TargetThread) {
        ZTSys.AttachThreadInput(ForegroundThread, TargetThread, TRUE);
        ZTSys.SetForegroundWindow(Window);
        ZTSys.AttachThreadInput(ForegroundThread, TargetThread, FALSE);
    }
    return ZTSys.SetForegroundWindow(Window) != 0;
}

HWND CreateWindowKeepFPU(const TChar* ClassName, const TChar* WindowName, DWORD Style, int X, int Y, int Width,
    int Height, HWND Parent, HMENU Menu, HINSTANCE Instance, void* Param)
{
    const std::uint16_t Saved = GetFPUControlWord();
    const HWND Window =
        ::CreateWindowEx(0, ClassName, WindowName, Style, X, Y, Width, Height, Parent, Menu, Instance, Param);
    SetFPUControlWord(Saved);
    return Window;
}
