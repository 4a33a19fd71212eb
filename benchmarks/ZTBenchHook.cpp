// The mouse hook's cost per move: the auto-hider's hook with auto-hiding on,
// against a hook that only passes the message on. Both over the same real
// windows: real cursor moves (SetCursorPos, delivered through the thread's
// hook chain while the thread pumps messages), the hook procedures called
// directly with the same move, and the auto-hider's decision for that move
// alone (what the hook adds to the chain).
#include "ZTBench.h"

#include "WinTestHost.h"
#include "ZTAutoHider.h"
#include "ZTTestDesktop.h"
#include "ZTWinHooks.h"

namespace {

constexpr int Moves = 200;
constexpr int DirectCalls = 20000;
constexpr int Rounds = 11;

TStaticWndHook* PassHook = nullptr;

LRESULT CALLBACK PassOnProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    return ::CallNextHookEx(PassHook ? PassHook->Handle() : nullptr, nCode, wParam, lParam);
}

// Moves back and forth over the editor window, far from both strips, so that
// every move is decided and none changes a window.
double TimeMoves(TZTMouseRecorder& Recorder, int& Lost)
{
    Recorder.MoveTo(600, 500);
    Recorder.MoveTo(601, 500);
    const double T0 = BenchNow();
    for (int I = 0; I < Moves; ++I)
        if (!Recorder.MoveTo(600 + (I % 2 ? 1 : 0), 500))
            ++Lost;
    const double T = BenchNow() - T0;
    Recorder.Clear();
    return T;
}

double TimeDirect(TFNStaticHookProc Proc)
{
    MOUSEHOOKSTRUCT Move{};
    Move.pt = POINT{600, 500};
    const double T0 = BenchNow();
    LRESULT Sum = 0;
    for (int I = 0; I < DirectCalls; ++I)
        Sum += Proc(HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&Move));
    BenchSink = BenchSink + static_cast<std::uintptr_t>(Sum);
    return BenchNow() - T0;
}

// The auto-hider's decision for the same move, without the hook chain.
double TimeDecision(TAutoHider& Hider)
{
    const double T0 = BenchNow();
    for (int I = 0; I < DirectCalls; ++I)
        Hider.HandleMouseMove(600, 500);
    return BenchNow() - T0;
}

} // namespace

void BenchHook()
{
    ZTUseOwnTestDesktop();
    TWinTestHost Host;
    TWinTestControl* Editor = Host.AddForm(L"EditWindow_0");
    Editor->CreateWindowAt(RECT{300, 400, 1000, 700}, nullptr, true);
    TWinTestControl* Main = Host.AddForm(L"AppBuilder");
    Main->CreateWindowAt(RECT{100, 60, 700, 210});
    Host.SetMainForm(Main);
    Host.AddForm(L"DockBottomPanel", Main, false);
    TWinTestControl* Inspector = Host.AddForm(L"PropertyInspector");
    Inspector->CreateWindowAt(RECT{20, 300, 220, 600});

    int Lost = 0;
    TStaticWndHook Pass(WH_MOUSE);
    PassHook = &Pass;
    {
        TZTMouseRecorder Recorder; // installed first, so called last: it sees that each move went through
        TAutoHider* Hider = GetAutoHider(16, false);
        Main->Show();
        const TBenchPair Real = SideBySide(
            Rounds,
            [&] {
                Hider->SetEnabled(true);
                const double T = TimeMoves(Recorder, Lost);
                Hider->SetEnabled(false);
                return T;
            },
            [&] {
                Pass.SetHook(&PassOnProc, false);
                const double T = TimeMoves(Recorder, Lost);
                Pass.ClearHook();
                return T;
            });
        delete Hider;
        std::printf("\nMouse hook, cost per move (%d rounds)\n", Rounds);
        std::printf("  %-34s auto-hide %8.2f us  pass-on %8.2f us  ratio %5.2f  (difference %+.2f us)\n",
            "real cursor move, delivered", Real.A / Moves * 1e6, Real.B / Moves * 1e6, Real.Ratio(),
            (Real.A - Real.B) / Moves * 1e6);
    }
    {
        // Without the recorder, each procedure's CallNextHookEx finds no further hook.
        TAutoHider* Hider = GetAutoHider(16, true);
        Pass.SetHook(&PassOnProc, false);
        const TBenchPair Direct = SideBySide(
            Rounds, [&] { return TimeDirect(&MouseHookProc); }, [&] { return TimeDirect(&PassOnProc); });
        const TBenchPair Decision = SideBySide(
            Rounds, [&] { return TimeDecision(*Hider); }, [&] { return TimeDirect(&PassOnProc); });
        Pass.ClearHook();
        delete Hider;
        std::printf("  %-34s auto-hide %8.3f us  pass-on %8.3f us  ratio %5.2f  (difference %+.3f us)\n",
            "hook procedure called directly", Direct.A / DirectCalls * 1e6, Direct.B / DirectCalls * 1e6,
            Direct.Ratio(), (Direct.A - Direct.B) / DirectCalls * 1e6);
        std::printf("  %-34s decision  %8.3f us  pass-on %8.3f us  ratio %5.2f\n", "decision alone (no hook chain)",
            Decision.A / DirectCalls * 1e6, Decision.B / DirectCalls * 1e6, Decision.Ratio());
    }
    PassHook = nullptr;
    if (Lost)
        std::printf("  (%d moves did not arrive)\n", Lost);
    std::fflush(stdout);
}
