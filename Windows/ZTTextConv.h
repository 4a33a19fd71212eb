// Conversions between the build's text and UTF-16 at the host boundary (the
// 8-bit builds convert with the system code page) and UTF-8 for output.
#pragma once

#include "ZTTypes.h"

#include <string>

std::wstring ZTToWide(const TString& Text);
TString ZTFromWide(const std::wstring& Text);
TString ZTFromWide(const wchar_t* Text);
std::string ZTWideToUtf8(const std::wstring& Text);
std::wstring ZTUtf8ToWide(const std::string& Text);
