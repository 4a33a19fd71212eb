// Basic types shared by every part of the library.
//
// One compile-time switch, ZT_UNICODE, selects the character width for the
// whole library: defined, texts are wchar_t strings and the Windows calls are
// the ...W variants (UNICODE is defined with it); undefined, texts are char
// strings and the calls are the ...A variants.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#if defined(ZT_UNICODE)
using TChar = wchar_t;
#define ZT_T(s) L##s
#else
using TChar = char;
#define ZT_T(s) s
#endif

using TString = std::basic_string<TChar>;
using TStringView = std::basic_string_view<TChar>;
