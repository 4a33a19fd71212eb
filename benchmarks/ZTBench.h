// Shared pieces of the benchmark program: the clock, side-by-side rounds and
// the printing of figures.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

// Seconds on the performance counter.
inline double BenchNow()
{
    static const double Frequency = [] {
        LARGE_INTEGER F;
        ::QueryPerformanceFrequency(&F);
        return static_cast<double>(F.QuadPart);
    }();
    LARGE_INTEGER C;
    ::QueryPerformanceCounter(&C);
    return static_cast<double>(C.QuadPart) / Frequency;
}

inline double Median(std::vector<double> Values)
{
    std::sort(Values.begin(), Values.end());
    const size_t N = Values.size();
    return N == 0 ? 0 : (N % 2 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2);
}

// Seconds of one batch of A and of B, run alternately Rounds times in the
// same process, so that both see the same machine state; the medians.
struct TBenchPair {
    double A;
    double B;
    double Ratio() const { return B > 0 ? A / B : 0; }
};

inline TBenchPair SideBySide(int Rounds, const std::function<double()>& A, const std::function<double()>& B)
{
    std::vector<double> Ta, Tb;
    A();
    B(); // warm-up
    for (int R = 0; R < Rounds; ++R) {
        if (R % 2) {
            Tb.push_back(B());
            Ta.push_back(A());
        } else {
            Ta.push_back(A());
            Tb.push_back(B());
        }
    }
    return TBenchPair{Median(Ta), Median(Tb)};
}

// Keeps results alive so that the compiler cannot drop the measured work.
extern volatile std::uintptr_t BenchSink;

void BenchLists();
void BenchConfig();
void BenchHook();
void BenchRoundTrip();
