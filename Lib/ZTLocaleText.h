// Locale-aware letter case of the build's text: on Windows the system's
// conversion (user locale), elsewhere the C library's (current C locale).
#pragma once

#include "ZTTypes.h"

TString ZTLocaleLowerCase(const TString& Text);
