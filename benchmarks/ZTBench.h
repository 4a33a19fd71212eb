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

struct TBenchPair {
    double A;
    double B;
    double Ratio() const { return B > 0 ? A / B : 0; }
};

// Seconds of one batch of each of Runs, run in turn Rounds times in the same
// process (each round starting with the next one), so that all see the same
// machine state; the medians, in the order of Runs.
inline std::vector<double> InTurn(int Rounds, const std::vector<std::function<double()>>& Runs)
{
    const size_t N = Runs.size();
    std::vector<std::vector<double>> Times(N);
    for (const auto& Run : Runs)
        Run(); // warm-up
    for (int R = 0; R < Rounds; ++R)
        for (size_t K = 0; K < N; ++K) {
            const size_t I = (static_cast<size_t>(R) + K) % N;
            Times[I].push_back(Runs[I]());
        }
    std::vector<double> Medians;
    for (const auto& T : Times)
        Medians.push_back(Median(T));
    return Medians;
}

inline TBenchPair SideBySide(int Rounds, const std::function<double()>& A, const std::function<double()>& B)
{
    const std::vector<double> M = InTurn(Rounds, {A, B});
    return TBenchPair{M[0], M[1]};
}

// The echo window of the round-trip figures: an end point of its own name
// (class and tag as the transport has them), so that a sender can find it.
constexpr const wchar_t* BenchEchoClass = L"TAVOSW.WinNotifier.ZTBench Echo";

// Keeps results alive so that the compiler cannot drop the measured work.
extern volatile std::uintptr_t BenchSink;

void BenchLists();
void BenchConfig();
void BenchHook();
void BenchRoundTrip();
void BenchSearch();
void BenchStartup();
