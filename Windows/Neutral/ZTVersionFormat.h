// The version-format interpreter: turns a format such as "%d.%.2d%a" and the
// four parts of a file version (major, minor, release, build) into text.
//
// Conversions run from "%" up to and including the next conversion letter
// (A, D, Z, a, d, z):
//   %d, %D  the next part in decimal; optional flags "-" (left alignment),
//           "0" (zero padding), "+" and " " (sign), an optional width and an
//           optional "." with precision (minimum digits), as printf does;
//           anything else before the letter is ignored.
//   %a, %A  the next part as a letter: 1 gives "a" ("A"), 26 gives "z" ("Z"),
//           0 the character before "a" ("A"), above 26 "?".
//   %z, %Z  skips the next part.
// Parts after the fourth are 0. Every other character is copied; a "%"
// without a conversion letter after it is copied with the rest of the format.
//
// The format comes from the caller, so it is parsed here character by
// character and the output is built from the parsed numbers. The result is
// at most ZTVersionFormatMaxOutput characters and a conversion is at most
// ZTVersionFormatMaxConversion characters ("%" and letter included): the
// surplus is cut (a longer conversion keeps its first characters and its
// letter; output past the limit is dropped).
#pragma once

#include "ZTTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr std::size_t ZTVersionFormatMaxOutput = 128;
inline constexpr std::size_t ZTVersionFormatMaxConversion = 16;

// Major, minor, release, build.
using TZTVersionParts = std::array<uint16_t, 4>;

TString ZTFormatVersion(TStringView Format, const TZTVersionParts& Parts);
