#include "ZTFormat.h"

TString ZTFormatStr(TStringView Text, TStringView Value)
{
    TString Out;
    Out.reserve(Text.size() + Value.size());
    for (size_t I = 0; I < Text.size(); ++I) {
        const TChar C = Text[I];
        if (C == ZT_T('%') && I + 1 < Text.size()) {
            if (Text[I + 1] == ZT_T('s')) {
                Out += Value;
                ++I;
                continue;
            }
            if (Text[I + 1] == ZT_T('%')) {
                Out += ZT_T('%');
                ++I;
                continue;
            }
        }
        Out += C;
    }
    return Out;
}
