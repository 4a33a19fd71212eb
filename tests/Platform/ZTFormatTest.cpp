#include "ZTFormat.h"
#include "ZTTestSupport.h"

#include <gtest/gtest.h>

TEST(FormatStr, SubstitutesOnlyPercentSAndPercentPercent)
{
    struct TCase {
        const char* Text;
        const char* Expected;
    };
    const TCase Cases[] = {
        {"The IDE failed to edit the file \"%s\".", "The IDE failed to edit the file \"C:\\a b\\U.pas\"."},
        {"%s and %s", "C:\\a b\\U.pas and C:\\a b\\U.pas"},
        {"100%% sure: %s", "100% sure: C:\\a b\\U.pas"},
        {"%n%d%x %p %08s %-s %.*s", "%n%d%x %p %08s %-s %.*s"},
        {"trailing %", "trailing %"},
        {"%%s stays", "%s stays"},
        {"%%%s", "%C:\\a b\\U.pas"},
        {"", ""},
        {"no marks", "no marks"},
    };
    for (const TCase& Case : Cases)
        EXPECT_EQ(U(ZTFormatStr(T(Case.Text), T("C:\\a b\\U.pas"))), Case.Expected) << Case.Text;
}

TEST(FormatStr, TheValueIsNotScannedForMarks) { EXPECT_EQ(U(ZTFormatStr(T("[%s]"), T("%s%n%%"))), "[%s%n%%]"); }
