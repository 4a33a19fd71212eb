#include "ZTTextConv.h"

#include <windows.h>

namespace {

std::wstring MultiByteToWide(UINT CodePage, const std::string& Text)
{
    if (Text.empty())
        return std::wstring();
    int Size = ::MultiByteToWideChar(CodePage, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0);
    std::wstring Result(static_cast<size_t>(Size > 0 ? Size : 0), L'\0');
    if (Size > 0)
        ::MultiByteToWideChar(CodePage, 0, Text.data(), static_cast<int>(Text.size()), Result.data(), Size);
    return Result;
}

std::string WideToMultiByte(UINT CodePage, const std::wstring& Text)
{
    if (Text.empty())
        return std::string();
    int Size = ::WideCharToMultiByte(CodePage, 0, Text.data(), static_cast<int>(Text.size()), nullptr, 0,
        nullptr, nullptr);
    std::string Result(static_cast<size_t>(Size > 0 ? Size : 0), '\0');
    if (Size > 0)
        ::WideCharToMultiByte(CodePage, 0, Text.data(), static_cast<int>(Text.size()), Result.data(), Size,
            nullptr, nullptr);
    return Result;
}

} // namespace

#if defined(ZT_UNICODE)
std::wstring ZTToWide(const TString& Text) { return Text; }
TString ZTFromWide(const std::wstring& Text) { return Text; }
#else
std::wstring ZTToWide(const TString& Text) { return MultiByteToWide(CP_ACP, Text); }
TString ZTFromWide(const std::wstring& Text) { return WideToMultiByte(CP_ACP, Text); }
#endif

TString ZTFromWide(const wchar_t* Text)
{
    return Text ? ZTFromWide(std::wstring(Text)) : TString();
}

std::string ZTWideToUtf8(const std::wstring& Text) { return WideToMultiByte(CP_UTF8, Text); }
std::wstring ZTUtf8ToWide(const std::string& Text) { return MultiByteToWide(CP_UTF8, Text); }
