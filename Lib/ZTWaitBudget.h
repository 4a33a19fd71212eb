// A budget for waiting on others: every wait is charged in full, the charge
// drains by one part in DrainDivisor of the time that passes, and a further
// wait is allowed only while the charge is at most Allowance. Over any period
// of length L the waits allowed add up to at most Allowance + the longest
// single wait + L / DrainDivisor. Times are microseconds of a monotonic clock.
#pragma once

#include <cstdint>

class TZTWaitBudget {
public:
    TZTWaitBudget(std::uint64_t Allowance, std::uint64_t DrainDivisor)
        : FAllowance(Allowance),
          FDrainDivisor(DrainDivisor)
    {
    }

    // Whether a wait may start at Now.
    bool MayWait(std::uint64_t Now)
    {
        Drain(Now);
        return FCharge <= FAllowance;
    }

    // Charges a wait of Waited that ended at Now.
    void Charge(std::uint64_t Now, std::uint64_t Waited)
    {
        Drain(Now);
        FCharge += Waited;
    }

    std::uint64_t Charged() const { return FCharge; }

private:
    void Drain(std::uint64_t Now)
    {
        if (Now <= FDrainedUntil)
            return;
        const std::uint64_t Drained = (Now - FDrainedUntil) / FDrainDivisor;
        // Time too short to drain a whole unit stays for the next call.
        FDrainedUntil += Drained * FDrainDivisor;
        if (FCharge == 0)
            FDrainedUntil = Now;
        FCharge = FCharge > Drained ? FCharge - Drained : 0;
    }

    std::uint64_t FAllowance;
    std::uint64_t FDrainDivisor;
    std::uint64_t FCharge = 0;
    std::uint64_t FDrainedUntil = 0;
};
