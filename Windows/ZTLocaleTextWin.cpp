// The system's locale-aware conversion, in the build's width.
#include "ZTLocaleText.h"

#include <windows.h>

TString ZTLocaleLowerCase(const TString& Text)
{
    TString Result(Text);
    if (!Result.empty())
        ::CharLowerBuff(Result.data(), static_cast<DWORD>(Result.size()));
    return Result;
}
