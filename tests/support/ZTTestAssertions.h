// Checks of the library's assertion failures.
#pragma once

#include "ZTErrors.h"

#include <gtest/gtest.h>

#include <string>

// Runs Action and expects it to raise the assertion failure with Message from
// SourcePath at Line.
template <typename F>
void ZTExpectAssertionFailure(F&& Action, const std::string& Message, const std::string& SourcePath, int Line)
{
    try {
        Action();
        ADD_FAILURE() << "no assertion failure";
    } catch (const EZTAssertionFailure& E) {
        EXPECT_EQ(E.Message(), Message);
        EXPECT_EQ(E.SourcePath(), SourcePath);
        EXPECT_EQ(E.Line(), Line);
    }
}
