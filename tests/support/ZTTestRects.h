// Rectangle helpers for tests of window bounds.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

inline RECT ZTRect(int L, int T, int R, int B) { return RECT{L, T, R, B}; }

// Passes when Actual equals Expected; the failure shows both.
inline ::testing::AssertionResult ZTHasRect(const RECT& Actual, const RECT& Expected)
{
    if (EqualRect(&Actual, &Expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rect (" << Actual.left << ", " << Actual.top << ", " << Actual.right
                                         << ", " << Actual.bottom << "), expected (" << Expected.left << ", "
                                         << Expected.top << ", " << Expected.right << ", " << Expected.bottom << ")";
}
