#include "ZTUtils.h"

#include "ZTLocaleText.h"

namespace {

constexpr TChar PathDelim = ZT_T('\\');
constexpr TChar DriveDelim = ZT_T(':');

// Index just past the folder part: after the last "\" or ":", or 0.
TString::size_type NameStart(const TString& FileName)
{
    const TString::size_type P = FileName.find_last_of(ZT_T("\\:"));
    return P == TString::npos ? 0 : P + 1;
}

} // namespace

TString ExtractFilePath(const TString& FileName) { return FileName.substr(0, NameStart(FileName)); }

TString ExtractFileName(const TString& FileName) { return FileName.substr(NameStart(FileName)); }

TString LowerFileExt(const TString& FileName)
{
    const TString::size_type Start = NameStart(FileName);
    const TString::size_type Dot = FileName.rfind(ZT_T('.'));
    if (Dot == TString::npos || Dot < Start)
        return TString();
    return ZTLocaleLowerCase(FileName.substr(Dot));
}

TString PathAndFileName(const TString& FileName, const TString& Folder)
{
    TString Result(Folder);
    if (Result.empty() || Result.back() != PathDelim)
        Result += PathDelim;
    Result += ExtractFileName(FileName);
    return Result;
}

TString ExcludeTrailingDelimiters(const TString& Path)
{
    TString Result(Path);
    while (!Result.empty() && Result.back() == PathDelim) {
        if (Result.size() == 3 && Result[1] == DriveDelim)
            break;
        Result.pop_back();
    }
    return Result;
}

bool IsSameText(const TString& A, const TString& B) { return IsSameTextOf<TChar>(A, B); }
