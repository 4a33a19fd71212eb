// Fuzz target of the INI document: any text loads; the text it writes loads
// back to the same sections and entries and is written again unchanged.
#include "ZTMemIniFile.h"
#include "ZTTextCodec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

TString TextOf(const uint8_t* Data, size_t Size)
{
    const std::string Bytes(reinterpret_cast<const char*>(Data), Size);
#if defined(ZT_UNICODE)
    const std::u16string Text = ZTUtf8ToUtf16(Bytes);
    return TString(Text.begin(), Text.end());
#else
    return Bytes;
#endif
}

std::vector<TString> Structure(const TMemIniFile& Ini)
{
    std::vector<TString> Out;
    for (const TString& S : Ini.ReadSections()) {
        Out.push_back(ZT_T("[") + S);
        for (const TString& K : Ini.ReadSection(S))
            Out.push_back(K + ZT_T("=") + Ini.ReadString(S, K, ZT_T("\x01")));
    }
    return Out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TMemIniFile First(ZT_T("\\nonexistent\\fuzz.ini"));
    First.SetCaseSensitive(true);
    First.SetText(TextOf(Data, Size));
    const TString Written = First.GetText();

    TMemIniFile Second(ZT_T("\\nonexistent\\fuzz.ini"));
    Second.SetCaseSensitive(true);
    Second.SetText(Written);
    if (Structure(Second) != Structure(First) || Second.GetText() != Written)
        std::abort();
    return 0;
}
