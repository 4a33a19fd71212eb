#include "ZTVersionFormat.h"
#include "ZTTestSupport.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(U(ZTFormatVersion(T(std::string(121, 'x') + "%d.%d.%d.%d"), V5_1_3_42)),
        std::string(121, 'x') + "5.1.3.4");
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

} // namespace
