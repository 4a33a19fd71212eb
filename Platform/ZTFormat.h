// Formatting of texts that may come from outside (a translation file): never
// handed to a printf-style formatter. Only "%s" and "%%" are understood.
#pragma once

#include "ZTTypes.h"

// Text with Value in place of every "%s" and "%" in place of every "%%"; any
// other "%" (also a lone one at the end) stays as it stands. In any
// character width (a UTF-16 text in the 8-bit builds too).
template <typename C>
std::basic_string<C> ZTFormatStrOf(std::basic_string_view<C> Text, std::basic_string_view<C> Value)
{
    std::basic_string<C> Out;
    Out.reserve(Text.size() + Value.size());
    for (size_t I = 0; I < Text.size(); ++I) {
        const C Ch = Text[I];
        if (Ch == C('%') && I + 1 < Text.size()) {
            if (Text[I + 1] == C('s')) {
                Out += Value;
                ++I;
                continue;
            }
            if (Text[I + 1] == C('%')) {
                Out += C('%');
                ++I;
                continue;
            }
        }
        Out += Ch;
    }
    return Out;
}

inline TString ZTFormatStr(TStringView Text, TStringView Value) { return ZTFormatStrOf<TChar>(Text, Value); }
