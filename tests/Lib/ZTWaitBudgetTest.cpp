#include "ZTWaitBudget.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Allowance 250, drained by a twentieth of the time: the identity reply's
// numbers, in milliseconds here.
TZTWaitBudget Budget() { return TZTWaitBudget(250, 20); }

} // namespace

TEST(WaitBudget, AFreshBudgetAllowsAWait)
{
    TZTWaitBudget B = Budget();
    EXPECT_TRUE(B.MayWait(1000));
    EXPECT_EQ(B.Charged(), 0u);
}

TEST(WaitBudget, WaitsAreAllowedWhileTheChargeIsAtMostTheAllowance)
{
    struct TCase {
        const char* What;
        std::uint64_t Waited;
        bool Allowed;
    };
    const TCase Cases[] = {
        {"nothing waited", 0, true},
        {"a wait up to the allowance", 250, true},
        {"a wait past the allowance", 251, false},
        {"a timed-out reply", 500, false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.What);
        TZTWaitBudget B = Budget();
        B.Charge(1000, C.Waited);
        EXPECT_EQ(B.MayWait(1000), C.Allowed);
    }
}

TEST(WaitBudget, TheChargeDrainsByOneTwentiethOfTheTimePassing)
{
    TZTWaitBudget B = Budget();
    B.Charge(1000, 500);
    // 250 over the allowance: allowed again after 20 times 250.
    EXPECT_FALSE(B.MayWait(1000 + 4999));
    EXPECT_TRUE(B.MayWait(1000 + 5000));
    EXPECT_EQ(B.Charged(), 250u);
    EXPECT_TRUE(B.MayWait(1000 + 5000 + 250 * 20));
    EXPECT_EQ(B.Charged(), 0u);
}

TEST(WaitBudget, TimeSpentWithNothingChargedIsNotBanked)
{
    TZTWaitBudget B = Budget();
    EXPECT_TRUE(B.MayWait(1000000));
    B.Charge(1000000, 500);
    EXPECT_FALSE(B.MayWait(1000001));
}

TEST(WaitBudget, FrequentLooksAtTheClockDrainAsMuchAsRareOnes)
{
    TZTWaitBudget Often = Budget();
    TZTWaitBudget Rarely = Budget();
    Often.Charge(0, 1000);
    Rarely.Charge(0, 1000);
    for (std::uint64_t Now = 1; Now <= 10007; Now += 7)
        Often.MayWait(Now);
    Rarely.MayWait(10007);
    EXPECT_EQ(Often.Charged(), Rarely.Charged());
    EXPECT_EQ(Rarely.Charged(), 1000u - 10007 / 20);
}

TEST(WaitBudget, ChainedWaitsStayWithinTheBoundOverAPeriod)
{
    // An asker that makes every allowed wait last 500 and asks again at
    // once: over a period of length L the waits add up to at most
    // 250 + 500 + L / 20.
    TZTWaitBudget B = Budget();
    std::uint64_t Now = 0;
    std::uint64_t Waited = 0;
    const std::uint64_t Period = 600000;
    while (Now < Period) {
        if (B.MayWait(Now)) {
            Now += 500;
            B.Charge(Now, 500);
            Waited += 500;
        } else {
            Now += 1;
        }
    }
    EXPECT_LE(Waited, 250 + 500 + Period / 20);
    EXPECT_GE(Waited, Period / 20 - 500);
}
