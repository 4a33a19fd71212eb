// The module this code is linked into and the system's error texts.
#include "ZTWinUtils.h"

#include <gtest/gtest.h>

#include <string>

TEST(ThisModule, IsTheProgramThatTheLibraryIsLinkedInto) { EXPECT_EQ(ZTThisModule(), ::GetModuleHandleW(nullptr)); }

TEST(SystemErrorText, IsTheSystemsTextWithoutItsLineBreak)
{
    const std::wstring Raw = ZTSystemErrorText(ERROR_FILE_NOT_FOUND, L"");
    const std::wstring Text = ZTSystemErrorText(ERROR_FILE_NOT_FOUND);
    ASSERT_FALSE(Text.empty());
    EXPECT_EQ(Raw.rfind(Text, 0), 0u);
    EXPECT_NE(Text.back(), L'\n');
    EXPECT_NE(Text.back(), L'\r');
    EXPECT_NE(Text.back(), L' ');
}

TEST(SystemErrorText, DropsTheCharactersItIsToldOfAtTheEnd)
{
    const std::wstring Text = ZTSystemErrorText(ERROR_FILE_NOT_FOUND, L"\r\n .");
    ASSERT_FALSE(Text.empty());
    EXPECT_NE(Text.back(), L'.');
    EXPECT_EQ(ZTSystemErrorText(ERROR_FILE_NOT_FOUND).rfind(Text, 0), 0u);
}

TEST(SystemErrorText, IsEmptyForACodeTheSystemHasNoTextFor) { EXPECT_EQ(ZTSystemErrorText(0x2FFFFFFFu), L""); }
