#include "ZTTextCodec.h"

#include <gtest/gtest.h>

TEST(TextCodec, ByteOrderMarks)
{
    struct TCase {
        std::string Bytes;
        TZTByteOrderMark Mark;
        size_t Length;
    };
    const TCase Cases[] = {
        {"\xEF\xBB\xBFx", TZTByteOrderMark::bomUtf8, 3},
        {"\xFF\xFEx", TZTByteOrderMark::bomUtf16LE, 2},
        {"\xFE\xFFx", TZTByteOrderMark::bomUtf16BE, 2},
        {"[S]", TZTByteOrderMark::bomNone, 0},
        {"\xEF\xBB", TZTByteOrderMark::bomNone, 0},
        {"", TZTByteOrderMark::bomNone, 0},
    };
    for (const TCase& Case : Cases) {
        size_t Length = 99;
        EXPECT_EQ(ZTDetectByteOrderMark(Case.Bytes, Length), Case.Mark) << Case.Bytes;
        EXPECT_EQ(Length, Case.Length);
    }
}

TEST(TextCodec, Utf8DecodingReplacesIllFormedSequences)
{
    struct TCase {
        std::string Bytes;
        std::u16string Text;
    };
    const TCase Cases[] = {
        {"A\xC3\xA9", u"A\u00E9"}, {"\xE6\x97\xA5", u"\u65E5"}, {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xC3", u"\uFFFD"}, // cut short
        {"\xC0\xAF", u"\uFFFD\uFFFD"}, // overlong lead
        {"\xE0\x80\xAF", u"\uFFFD"}, // overlong
        {"\xED\xA0\x80", u"\uFFFD"}, // surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"}, // above U+10FFFF
        {"\x80x", u"\uFFFDx"}, // stray continuation
        {"\xE6\x97x", u"\uFFFDx"}, // broken in the middle
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(ZTUtf8ToUtf16(Case.Bytes), Case.Text) << Case.Bytes;
}

TEST(TextCodec, Utf16RoundTripsThroughBytesAndUtf8)
{
    const std::u16string Text = u"[S]\r\nK=\u00E9\u65E5\U0001F600";
    EXPECT_EQ(ZTUtf16FromBytes(ZTUtf16ToBytesLE(Text), false), Text);
    EXPECT_EQ(ZTUtf8ToUtf16(ZTUtf16ToUtf8(Text)), Text);
    EXPECT_EQ(ZTUtf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(ZTUtf16FromBytes(std::string("\0A\0", 3), true), u"A\uFFFD");
}
