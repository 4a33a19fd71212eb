// Helpers shared by the test programs.
#pragma once

#include "ZTTypes.h"

#include <string>

// Converts UTF-8 test text to the build's text.
TString T(const std::string& Utf8);
// Converts the build's text to UTF-8 (for messages and comparisons).
std::string U(const TString& Text);
