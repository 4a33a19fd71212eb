// The C library's conversion, for builds without the Windows system calls;
// the Windows builds take theirs from Windows/ZTLocaleTextWin.cpp.
#include "ZTLocaleText.h"

#if !defined(_WIN32)

#include <cctype>
#include <cwctype>

TString ZTLocaleLowerCase(const TString& Text)
{
    TString Result(Text);
    for (TChar& C : Result) {
#if defined(ZT_UNICODE)
        C = static_cast<TChar>(std::towlower(static_cast<std::wint_t>(C)));
#else
        C = static_cast<TChar>(std::tolower(static_cast<unsigned char>(C)));
#endif
    }
    return Result;
}

#endif
