// The plug-in's own texts and its string table.
#pragma once

#include "ZTStrings.h"

#include <array>

constexpr int ZTPluginStringCount = 3;

// Indices of the plug-in texts (string id = 20000 + index).
enum TPluginStringIndex {
    psiPlaceholder = 0, // "*"
    psiDebuggerActive = 1, // the edit-module request refused while debugging
    psiEditFailed = 2, // the editor could not show the file
};

// Built-in defaults and the working copies that the string table fills.
const TChar* ZTPluginDefault(int Index);
std::array<TString, ZTPluginStringCount>& PluginStrings();

// Library start: AppName := "TAVOSW IDE". Library unload: the working
// plug-in texts are released.
void ZTIDEConstantsStartup();
void ZTIDEConstantsShutdown();

// The working plug-in text of Index with ModuleName in place of every "%s"
// (and "%" for "%%"). A translated text is never used as a printf format:
// any other "%" sequence is shown as it stands.
TString FormatPluginString(int Index, const TString& ModuleName);

class TZTIDEStringTranslation : public TStringTranslation {
public:
    using TStringTranslation::TStringTranslation;

    // Records version "1" in the open translation file.
    void SetVersionNo();

    void LoadStrings() override;
    // The working plug-in text of index 0 to 2.
    TString GetStringConstantApp(int IdValue) override;
};
