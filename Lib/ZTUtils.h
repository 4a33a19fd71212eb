// File-name functions (platform-neutral). Path delimiter "\"; the folder part
// of a name runs up to and including its last "\" or ":", the name part is the
// rest, the extension is the name part from its last "." (empty without one).
#pragma once

#include "ZTTypes.h"

// The extension of FileName, period included, in lower case.
TString LowerFileExt(const TString& FileName);
// Folder joined with the name part of FileName by exactly one "\".
TString PathAndFileName(const TString& FileName, const TString& Folder);
// Path without trailing "\"; a drive root such as C:\ is kept.
TString ExcludeTrailingDelimiters(const TString& Path);
// Equal apart from the letter case of "a" to "z" (no locale rules).
bool IsSameText(const TString& A, const TString& B);

// The same in any character width (UTF-16 names in the 8-bit builds too).
template <typename C>
bool IsSameTextOf(std::basic_string_view<C> A, std::basic_string_view<C> B)
{
    if (A.size() != B.size())
        return false;
    const auto Upper = [](C Ch) { return (Ch >= C('a') && Ch <= C('z')) ? static_cast<C>(Ch - C('a') + C('A')) : Ch; };
    for (size_t I = 0; I < A.size(); ++I) {
        if (Upper(A[I]) != Upper(B[I]))
            return false;
    }
    return true;
}

// The folder part (up to and including the last "\" or ":") and the name part.
TString ExtractFilePath(const TString& FileName);
TString ExtractFileName(const TString& FileName);
