#include "ZTErrors.h"

#include <gtest/gtest.h>

TEST(AssertionFailure, DefaultTextNamesSourceAndLine)
{
    try {
        ZTAssert(false, "DelphiIDE\\ZTBorlandWizard", 84);
        FAIL() << "no error raised";
    } catch (const EZTAssertionFailure& E) {
        EXPECT_EQ(E.Message(), "Assertion failure");
        EXPECT_EQ(E.SourcePath(), "DelphiIDE\\ZTBorlandWizard");
        EXPECT_EQ(E.Line(), 84);
        EXPECT_STREQ(E.what(), "Assertion failure (DelphiIDE\\ZTBorlandWizard, line 84)");
    }
}

TEST(AssertionFailure, SpecificTextAndNoErrorWhenConditionHolds)
{
    EXPECT_NO_THROW(ZTAssert(true, "Lib\\ZTLists", 1));
    try {
        ZTAssert(false, "TDelphiIDE already installed", "DelphiIDE\\ZTDelphiIDE", 137);
        FAIL() << "no error raised";
    } catch (const EZTError& E) {
        EXPECT_STREQ(E.what(), "TDelphiIDE already installed (DelphiIDE\\ZTDelphiIDE, line 137)");
    }
}
