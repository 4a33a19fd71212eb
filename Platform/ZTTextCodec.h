// Byte-order marks and the UTF-8 and UTF-16 codecs used for text files.
// Platform-neutral; the system code page is the Windows side's business.
#pragma once

#include <string>
#include <string_view>

enum class TZTByteOrderMark { bomNone, bomUtf8, bomUtf16LE, bomUtf16BE };

// The mark at the start of Bytes and its length in bytes (0 for none).
TZTByteOrderMark ZTDetectByteOrderMark(std::string_view Bytes, size_t& Length);

// UTF-8 to UTF-16; an ill-formed sequence becomes U+FFFD.
std::u16string ZTUtf8ToUtf16(std::string_view Bytes);
// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string ZTUtf16ToUtf8(std::u16string_view Text);
// The code point that starts at Text[I]; I moves past it. An unpaired
// surrogate gives U+FFFD.
char32_t ZTNextUtf16CodePoint(std::u16string_view Text, size_t& I);
// Appends CodePoint (at most U+10FFFF) to Out in UTF-16.
void ZTAppendUtf16(std::u16string& Out, char32_t CodePoint);
// UTF-16 code units from little- or big-endian bytes (an odd last byte is
// dropped as U+FFFD).
std::u16string ZTUtf16FromBytes(std::string_view Bytes, bool BigEndian);
// UTF-16 code units as little-endian bytes.
std::string ZTUtf16ToBytesLE(std::u16string_view Text);
