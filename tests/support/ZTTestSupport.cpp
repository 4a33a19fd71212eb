#include "ZTTestSupport.h"

#include <codecvt>
#include <locale>

#if defined(ZT_UNICODE)
namespace {
std::wstring_convert<std::codecvt_utf8<wchar_t>>& Converter()
{
    static std::wstring_convert<std::codecvt_utf8<wchar_t>> C;
    return C;
}
} // namespace
TString T(const std::string& Utf8) { return Converter().from_bytes(Utf8); }
std::string U(const TString& Text) { return Converter().to_bytes(Text); }
#else
TString T(const std::string& Utf8) { return Utf8; }
std::string U(const TString& Text) { return Text; }
#endif
