#include "ZTStandInState.h"

namespace ZTStandIn {

namespace {

// The transcript line of a box of the application.
std::string AppBoxLine(const std::wstring& Text, const std::wstring& Caption, int32_t Flags, int Answer)
{
    return "messagebox caption=" + Q(Caption) + " text=" + Q(Text) + " flags=" + Num(Flags) + " answer=" + Num(Answer);
}

void PostAnswer(HWND Box, int Answer)
{
    ::PostMessageW(
        Box, WM_COMMAND, MAKEWPARAM(Answer, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(Box, Answer)));
}

// A held box's time is up: its answer is clicked.
void CALLBACK HeldBoxTimer(HWND, UINT, UINT_PTR Timer, DWORD)
{
    ::KillTimer(nullptr, Timer);
    if (!GState)
        return;
    for (auto& H : GState->HeldBoxes)
        if (H.Timer == Timer) {
            H.Timer = 0;
            PostAnswer(H.Box, H.Answer);
        }
}

} // namespace

int32_t __stdcall TApplicationObj::MessageBox(const wchar_t* Text, const wchar_t* Caption, int32_t Flags)
{
    if (!GState || !GState->AnswerAfterMs) {
        int Answer = GState ? GState->DefaultAnswer(static_cast<UINT>(Flags)) : IDOK;
        Emit(AppBoxLine(Str(Text), Str(Caption), Flags, Answer));
        return Answer;
    }
    // A held box is a real modal box owned by the main window: its own loop
    // runs (requests get in meanwhile) until it is answered. The CBT hook
    // writes its line and arms its answer.
    GState->AppBox = TZTStandInHost::TState::TAppBox{true, Str(Text), Str(Caption), Flags};
    int Answer = ::MessageBoxW(GetHandle(), Text, Caption, static_cast<UINT>(Flags));
    if (GState && GState->AppBox.Pending) { // the box never came up
        GState->AppBox.Pending = false;
        Emit(AppBoxLine(Str(Text), Str(Caption), Flags, Answer));
    }
    return Answer;
}

// Answers a message box the moment it becomes active: its caption and text
// go to the transcript and a click on its answer button is posted (at once,
// or when the box's hold is over), which the box's own modal loop handles.
LRESULT CALLBACK CbtHook(int Code, WPARAM WParam, LPARAM LParam)
{
    HWND Wnd = reinterpret_cast<HWND>(WParam);
    if (Code == HCBT_DESTROYWND && GState) {
        auto& Held = GState->HeldBoxes;
        for (auto It = Held.begin(); It != Held.end(); ++It)
            if (It->Box == Wnd) {
                if (It->Timer)
                    ::KillTimer(nullptr, It->Timer);
                Held.erase(It);
                Emit("messagebox closed");
                break;
            }
    }
    if (Code == HCBT_ACTIVATE && GState) {
        wchar_t Class[32] = {};
        ::GetClassNameW(Wnd, Class, 32);
        if (std::wstring(Class) == L"#32770" && !::GetPropW(Wnd, L"ZTStandInAnswered")) {
            ::SetPropW(Wnd, L"ZTStandInAnswered", reinterpret_cast<HANDLE>(1));
            int Answer = GState->Answer;
            if (!Answer || !::GetDlgItem(Wnd, Answer)) {
                Answer = IDOK;
                for (int Id : {IDOK, IDYES, IDABORT, IDRETRY, IDCANCEL, IDNO, IDIGNORE, IDTRYAGAIN, IDCONTINUE})
                    if (::GetDlgItem(Wnd, Id)) {
                        Answer = Id;
                        break;
                    }
            }
            const unsigned Hold = GState->AnswerAfterMs;
            const std::string After = Hold ? " after=" + Num(Hold) : std::string();
            auto& App = GState->AppBox;
            if (App.Pending) {
                App.Pending = false;
                Emit(AppBoxLine(App.Text, App.Caption, App.Flags, Answer) + After);
            } else {
                wchar_t Caption[512] = {}, Text[4096] = {};
                ::GetWindowTextW(Wnd, Caption, 512);
                ::GetDlgItemTextW(Wnd, 0xFFFF, Text, 4096);
                Emit("messagebox system caption=" + Q(Caption) + " text=" + Q(Text) + " answer=" + Num(Answer) + After);
            }
            if (Hold)
                GState->HeldBoxes.push_back({Wnd, ::SetTimer(nullptr, 0, Hold, HeldBoxTimer), Answer});
            else
                PostAnswer(Wnd, Answer);
        }
    }
    return ::CallNextHookEx(nullptr, Code, WParam, LParam);
}

} // namespace ZTStandIn
