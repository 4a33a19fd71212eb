#include "ZTIDEConstants.h"

#include "ZTErrors.h"
#include "ZTFormat.h"

namespace {

const TChar* const PluginDefaults[ZTPluginStringCount] = {
    ZT_T("*"),
    ZT_T("The IDE was unable to edit the file \"%s\" because an application is currently being debugged."),
    ZT_T("The IDE failed to edit the file \"%s\" for an unspecified reason."),
};

} // namespace

const TChar* ZTPluginDefault(int Index)
{
    ZTAssert(Index >= 0 && Index < ZTPluginStringCount, "DelphiIDE\\ZTIDEConstants", __LINE__);
    return PluginDefaults[Index];
}

std::array<TString, ZTPluginStringCount>& PluginStrings()
{
    static std::array<TString, ZTPluginStringCount> Strings;
    return Strings;
}

void ZTIDEConstantsStartup() { AppName() = ZT_T("TAVOSW IDE"); }

void ZTIDEConstantsShutdown()
{
    for (TString& S : PluginStrings())
        S.clear();
}

TString FormatPluginString(int Index, const TString& ModuleName)
{
    ZTAssert(Index >= 0 && Index < ZTPluginStringCount, "DelphiIDE\\ZTIDEConstants", __LINE__);
    return ZTFormatStr(PluginStrings()[Index], ModuleName);
}

void TZTIDEStringTranslation::SetVersionNo() { WriteVersionNo(ZT_T("1")); }

void TZTIDEStringTranslation::LoadStrings()
{
    TStringTranslation::LoadStrings();
    if (!ReadFromFile())
        SetVersionNoField(ZT_T("1"));
    auto& Strings = PluginStrings();
    for (int Index = 0; Index < ZTPluginStringCount; ++Index) {
        Strings[Index] = PluginDefaults[Index];
        TranslateString(Strings[Index], ZTAppStringBase + Index);
    }
}

TString TZTIDEStringTranslation::GetStringConstantApp(int IdValue)
{
    if (IdValue >= 0 && IdValue < ZTPluginStringCount)
        return PluginStrings()[IdValue];
    return TStringTranslation::GetStringConstantApp(IdValue);
}
