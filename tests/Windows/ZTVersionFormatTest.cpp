#include "ZTVersionFormat.h"
#include "ZTTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

struct TFormatCase {
    std::string Format;
    TZTVersionParts Parts;
    std::string Expected;
};

const TZTVersionParts V5_1_3_42 = {5, 1, 3, 42};

const TFormatCase FormatCases[] = {
    // The common formats.
    {"%d.%d.%d.%d", V5_1_3_42, "5.1.3.42"},
    {"%d.%.2d%a", V5_1_3_42, "5.01c"},
    {"%d.%d%z build %d", V5_1_3_42, "5.1 build 42"},
    {"", V5_1_3_42, ""},
    {"no conversion", V5_1_3_42, "no conversion"},
    {"%D.%D", V5_1_3_42, "5.1"},
    // Letters.
    {"%z%z%a", {5, 1, 27, 42}, "?"},
    {"%z%z%a", {5, 1, 0, 42}, "`"},
    {"%z%z%A", {5, 1, 0, 42}, "@"},
    {"%a%A%a", {1, 26, 26, 0}, "aZz"},
    {"%-5.3a|", {2, 0, 0, 0}, "b|"},
    // A "%" without a conversion letter after it.
    {"%d%", V5_1_3_42, "5%"},
    {"%d.%d %3", V5_1_3_42, "5.1 %3"},
    {"100%%", V5_1_3_42, "100%%"},
    {"%zd", V5_1_3_42, "d"},
    // More conversions than parts.
    {"%d.%d.%d.%d.%d.%d", V5_1_3_42, "5.1.3.42.0.0"},
    {"%z%z%z%z%a", V5_1_3_42, "`"},
    // Widths, precision, alignment and the other flags.
    {"[%5d]", V5_1_3_42, "[    5]"},
    {"[%-5d]", V5_1_3_42, "[5    ]"},
    {"[%.3d]", V5_1_3_42, "[005]"},
    {"[%6.3d]", V5_1_3_42, "[   005]"},
    {"[%-6.3d]", V5_1_3_42, "[005   ]"},
    {"[%05d]", V5_1_3_42, "[00005]"},
    {"[%-05d]", V5_1_3_42, "[5    ]"},
    {"[%06.3d]", V5_1_3_42, "[   005]"},
    {"[%+d][% d][%+05d]", V5_1_3_42, "[+5][ 1][+0003]"},
    {"[%1d][%.1d]", {65535, 65535, 0, 0}, "[65535][65535]"},
    {"[%.0d][%.d][%.0d]", {0, 0, 7, 0}, "[][][7]"},
    {"[%ld][%hd][%*d][%x7d]", V5_1_3_42, "[5][1][3][42]"},
    // A conversion keeps at most 16 characters: 16 are honoured whole,
    // a longer one keeps its first 15 and its letter.
    {"[%-0000000000012d]", V5_1_3_42, "[5           ]"},
    {"[%-00000000000012d]", V5_1_3_42, "[5]"},
    {"[%.00000000000003d]", V5_1_3_42, "[5]"},
};

class VersionFormat : public testing::TestWithParam<TFormatCase> {};

TEST_P(VersionFormat, GivesTheText)
{
    const TFormatCase& Case = GetParam();
    EXPECT_EQ(U(ZTFormatVersion(T(Case.Format), Case.Parts)), Case.Expected) << "format " << Case.Format;
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionFormat, testing::ValuesIn(FormatCases));

TEST(VersionFormatLimits, OutputIsCutAt128Characters)
{
    const std::string Long(200, 'x');
    EXPECT_EQ(U(ZTFormatVersion(T(Long), V5_1_3_42)), std::string(128, 'x'));
    EXPECT_EQ(
        U(ZTFormatVersion(T(std::string(121, 'x') + "%d.%d.%d.%d"), V5_1_3_42)), std::string(121, 'x') + "5.1.3.4");
    EXPECT_EQ(U(ZTFormatVersion(T(std::string(127, 'x') + "%%"), V5_1_3_42)), std::string(127, 'x') + "%");
}

TEST(VersionFormatLimits, HugeWidthsStayWithinTheOutput)
{
    EXPECT_EQ(U(ZTFormatVersion(T("%200d"), V5_1_3_42)), std::string(128, ' '));
    EXPECT_EQ(U(ZTFormatVersion(T("%-200d"), V5_1_3_42)), "5" + std::string(127, ' '));
    EXPECT_EQ(U(ZTFormatVersion(T("%.999999999999d"), V5_1_3_42)), std::string(128, '0'));
    // Fourteen digits of width survive the cut; the output still stops at 128.
    EXPECT_EQ(U(ZTFormatVersion(T("%99999999999999999999d.%d"), V5_1_3_42)), std::string(128, ' '));
}

TEST(VersionFormatLimits, ManyConversionsStayWithinTheOutput)
{
    std::string Format;
    for (int I = 0; I < 100; ++I) {
        Format += "%-3d";
    }
    const TString Text = ZTFormatVersion(T(Format), V5_1_3_42);
    EXPECT_EQ(Text.size(), ZTVersionFormatMaxOutput);
    EXPECT_EQ(U(Text.substr(0, 12)), "5  1  3  42 ");
    EXPECT_EQ(U(Text.substr(12, 3)), "0  ");
}

// Every combination of flags, width and precision gives what the C library's
// printf gives for the same conversion of the same number.
TEST(VersionFormatDecimal, MatchesPrintfForEveryCombination)
{
    const char* const Flags[] = {"", "-", "0", "+", " ", "-0", "+0", "- ", "+ ", "-+0 "};
    const char* const Widths[] = {"", "0", "1", "3", "7"};
    const char* const Precisions[] = {"", ".", ".0", ".1", ".3", ".6"};
    const uint16_t Values[] = {0, 5, 42, 65535};
    for (const char* Flag : Flags) {
        for (const char* Width : Widths) {
            for (const char* Precision : Precisions) {
                for (const uint16_t Value : Values) {
                    const std::string Conversion = std::string("%") + Flag + Width + Precision + "d";
                    char Expected[64];
                    std::snprintf(Expected, sizeof Expected, ("[" + Conversion + "]").c_str(), static_cast<int>(Value));
                    EXPECT_EQ(U(ZTFormatVersion(T("[" + Conversion + "]"), {Value, 0, 0, 0})), Expected)
                        << Conversion << " of " << Value;
                }
            }
        }
    }
}

// Formats of random pieces stay within the output limit, and text without a
// "%" comes back unchanged (as far as the limit allows).
TEST(VersionFormatLimits, RandomFormatsStayInBounds)
{
    const char* const Pieces[] = {"%", "d", "D", "a", "A", "z", "Z", "-", "0", ".", "9", "12345678901234567890", " ",
        "x", "build ", "%%", "%.3d", "%-20d"};
    std::mt19937 Random(20261224);
    std::uniform_int_distribution<std::size_t> PieceIndex(0, std::size(Pieces) - 1);
    std::uniform_int_distribution<int> PieceCount(0, 40);
    std::uniform_int_distribution<unsigned> PartValue(0, 65535);
    for (int Round = 0; Round < 2000; ++Round) {
        std::string Format;
        for (int Count = PieceCount(Random); Count > 0; --Count) {
            Format += Pieces[PieceIndex(Random)];
        }
        const TZTVersionParts Parts = {static_cast<uint16_t>(PartValue(Random)),
            static_cast<uint16_t>(PartValue(Random)), static_cast<uint16_t>(PartValue(Random)),
            static_cast<uint16_t>(PartValue(Random))};
        const TString Text = ZTFormatVersion(T(Format), Parts);
        ASSERT_LE(Text.size(), ZTVersionFormatMaxOutput) << Format;
        if (Format.find('%') == std::string::npos) {
            ASSERT_EQ(U(Text), Format.substr(0, ZTVersionFormatMaxOutput));
        }
    }
}

} // namespace
