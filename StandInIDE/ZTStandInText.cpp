#include "ZTStandInText.h"

#include "ZTStandInHost.h"
#include "ZTTextCodec.h"

#include <cstdio>
#include <iterator>

namespace ZTStandIn {

std::wstring Lower(std::wstring S)
{
    for (auto& C : S)
        if (C >= L'A' && C <= L'Z')
            C = static_cast<wchar_t>(C - L'A' + L'a');
    return S;
}

bool SameText(const std::wstring& A, const std::wstring& B) { return Lower(A) == Lower(B); }

std::wstring Str(const wchar_t* S) { return S ? std::wstring(S) : std::wstring(); }

std::wstring StripHotkey(const std::wstring& Caption)
{
    std::wstring R;
    for (size_t I = 0; I < Caption.size(); ++I) {
        if (Caption[I] == L'&') {
            if (I + 1 < Caption.size() && Caption[I + 1] == L'&') {
                R += L'&';
                ++I;
            }
            continue;
        }
        R += Caption[I];
    }
    return R;
}

std::wstring ExtOf(const std::wstring& Name)
{
    size_t Dot = Name.find_last_of(L".\\:");
    if (Dot == std::wstring::npos || Name[Dot] != L'.')
        return std::wstring();
    return Lower(Name.substr(Dot));
}

std::wstring ChangeExt(const std::wstring& Name, const std::wstring& Ext)
{
    size_t Dot = Name.find_last_of(L".\\:");
    if (Dot == std::wstring::npos || Name[Dot] != L'.')
        return Name + Ext;
    return Name.substr(0, Dot) + Ext;
}

bool IsFormExt(const std::wstring& Ext) { return Ext == L".dfm" || Ext == L".nfm" || Ext == L".xfm"; }

bool FileExists(const std::wstring& Name)
{
    DWORD A = ::GetFileAttributesW(Name.c_str());
    return A != INVALID_FILE_ATTRIBUTES && !(A & FILE_ATTRIBUTE_DIRECTORY);
}

std::wstring FullName(const std::wstring& Name)
{
    if (Name.empty())
        return Name;
    wchar_t Buf[MAX_PATH * 4];
    DWORD N = ::GetFullPathNameW(Name.c_str(), static_cast<DWORD>(std::size(Buf)), Buf, nullptr);
    if (N == 0 || N >= std::size(Buf))
        return Name;
    return std::wstring(Buf, N);
}

std::string Num(long long V) { return std::to_string(V); }

std::string Hex(const void* P)
{
    char Buf[32];
    std::snprintf(Buf, sizeof Buf, "0x%08lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(P)));
    return Buf;
}

std::string Q(const std::wstring& S) { return ZTStandInQuote(S); }

} // namespace ZTStandIn

// The transcript's UTF-8 and the host's UTF-16, through the library's codec
// (wchar_t is a UTF-16 code unit on Windows).
std::string ZTStandInUtf8(const std::wstring& Text)
{
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    return ZTUtf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(Text.data()), Text.size()));
}

std::wstring ZTStandInWide(const std::string& Utf8)
{
    const std::u16string Wide = ZTUtf8ToUtf16(Utf8);
    return std::wstring(Wide.begin(), Wide.end());
}

std::string ZTStandInQuote(const std::wstring& Text)
{
    std::string U = ZTStandInUtf8(Text);
    std::string R = "\"";
    for (unsigned char C : U) {
        switch (C) {
        case '\\':
            R += "\\\\";
            break;
        case '"':
            R += "\\\"";
            break;
        case '\n':
            R += "\\n";
            break;
        case '\r':
            R += "\\r";
            break;
        case '\t':
            R += "\\t";
            break;
        default:
            if (C < 0x20 || C == 0x7F) {
                char Buf[8];
                std::snprintf(Buf, sizeof Buf, "\\x%02X", C);
                R += Buf;
            } else {
                R += static_cast<char>(C);
            }
        }
    }
    return R + "\"";
}
