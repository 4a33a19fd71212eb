// Formatting of texts that may come from outside (a translation file): never
// handed to a printf-style formatter. Only "%s" and "%%" are understood.
#pragma once

#include "ZTTypes.h"

// Text with Value in place of every "%s" and "%" in place of every "%%"; any
// other "%" (also a lone one at the end) stays as it stands.
TString ZTFormatStr(TStringView Text, TStringView Value);
