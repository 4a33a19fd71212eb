// Conversions between the build's text and UTF-16 at the host boundary (the
// 8-bit builds convert with the system code page) and UTF-8 for output.
//
// The 8-bit builds never use the system's best-fit mapping: it turns
// characters that only look like ASCII into ASCII (a full-width "U" into
// "U", a full-width solidus into "\"), so a converted name could name
// another file or folder.
#pragma once

#include "ZTTypes.h"

#include <string>
#include <string_view>

std::wstring ZTToWide(const TString& Text);
// Text for showing: a character the code page cannot hold becomes its
// default character ("?"), never a look-alike.
TString ZTFromWide(const std::wstring& Text);
TString ZTFromWide(const wchar_t* Text);
// Text exactly: true and Result set when the build's text holds every
// character and converts back to the same UTF-16 (always in the UTF-16
// builds); false and Result empty otherwise. For names and anything else
// whose meaning a near form would change.
bool ZTExactFromWide(std::wstring_view Text, TString& Result);
std::string ZTWideToUtf8(const std::wstring& Text);
std::wstring ZTUtf8ToWide(const std::string& Text);
