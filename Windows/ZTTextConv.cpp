#include "ZTTextConv.h"

#include <windows.h>

namespace {

std::wstring MultiByteToWide(UINT CodePage, std::string_view Text)
{
    if (Text.empty())
        return std::wstring();
    int Size = ::MultiByteToWideChar(CodePage, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
    std::wstring Result(static_cast<size_t>(Size > 0 ? Size : 0), L'\0');
    if (Size > 0)
        ::MultiByteToWideChar(CodePage, 0, Text.data(), static_cast<int>(Text.size()), Result.data(), Size);
    return Result;
}

// Flags: 0 for UTF-8 (which takes no others), WC_NO_BEST_FIT_CHARS for the
// code page. UsedDefault (code pages only) tells whether a character had to
// be replaced.
std::string WideToMultiByte(UINT CodePage, DWORD Flags, std::wstring_view Text, BOOL* UsedDefault)
{
    if (Text.empty())
        return std::string();
    int Size = ::WideCharToMultiByte(
        CodePage, Flags, Text.data(), static_cast<int>(Text.size()), nullptr, 0, nullptr, UsedDefault);
    std::string Result(static_cast<size_t>(Size > 0 ? Size : 0), '\0');
    if (Size > 0)
        ::WideCharToMultiByte(
            CodePage, Flags, Text.data(), static_cast<int>(Text.size()), Result.data(), Size, nullptr, UsedDefault);
    return Result;
}

} // namespace

#if defined(ZT_UNICODE)
std::wstring ZTToWide(const TString& Text) { return Text; }
TString ZTFromWide(const std::wstring& Text) { return Text; }

bool ZTExactFromWide(std::wstring_view Text, TString& Result)
{
    Result.assign(Text);
    return true;
}
#else
std::wstring ZTToWide(const TString& Text) { return MultiByteToWide(CP_ACP, Text); }
TString ZTFromWide(const std::wstring& Text) { return WideToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, Text, nullptr); }

bool ZTExactFromWide(std::wstring_view Text, TString& Result)
{
    BOOL UsedDefault = FALSE;
    std::string Converted = WideToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, Text, &UsedDefault);
    // The round trip catches what the flag alone lets through (characters
    // that the code page maps to one of its own without a default).
    if (UsedDefault || (Converted.empty() && !Text.empty()) || MultiByteToWide(CP_ACP, Converted) != Text) {
        Result.clear();
        return false;
    }
    Result = std::move(Converted);
    return true;
}
#endif

TString ZTFromWide(const wchar_t* Text) { return Text ? ZTFromWide(std::wstring(Text)) : TString(); }

std::string ZTWideToUtf8(const std::wstring& Text) { return WideToMultiByte(CP_UTF8, 0, Text, nullptr); }
std::wstring ZTUtf8ToWide(const std::string& Text) { return MultiByteToWide(CP_UTF8, Text); }
