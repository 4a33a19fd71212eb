#include "ZTWinUtils.h"

#include "ZTHandle.h"
#include "ZTTestSupport.h"
#include "ZTTestWindows.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(SendMessageIfResponding, ResponsiveWindowGetsTheMessage)
{
    TZTTestWindowThread Peer;
    ASSERT_NE(Peer.Window(), nullptr);
    EXPECT_EQ(SendMessageIfResponding(Peer.Window(), WM_TEST_ANSWER, 41, 0), 42);
    EXPECT_EQ(Peer.State().Answered, 1);
}

TEST(SendMessageIfResponding, DestroyedWindowGetsNothing)
{
    TZTTestWindowThread Peer;
    const HWND Window = Peer.Window();
    ::SendMessage(Window, WM_CLOSE, 0, 0); // destroyed by its own thread
    ASSERT_FALSE(::IsWindow(Window));
    EXPECT_EQ(SendMessageIfResponding(Window, WM_TEST_ANSWER, 41, 0), 0);
    EXPECT_EQ(Peer.State().Answered, 0);
}

TEST(SendMessageIfResponding, BlockedReceiverCostsTheProbeOnly)
{
    TZTTestWindowThread Peer;
    ::PostMessage(Peer.Window(), WM_TEST_BLOCK, 0, 0);
    ASSERT_EQ(::WaitForSingleObject(Peer.State().Blocked.get(), 10000), WAIT_OBJECT_0);

    const ULONGLONG Start = ::GetTickCount64();
    const LRESULT Result = SendMessageIfResponding(Peer.Window(), WM_TEST_ANSWER, 41, 0);
    const ULONGLONG Elapsed = ::GetTickCount64() - Start;
    EXPECT_EQ(Result, 0);
    EXPECT_GE(Elapsed, 1900u);
    EXPECT_LT(Elapsed, 4500u);

    // Once the thread runs again, the message still never arrives.
    ::SetEvent(Peer.State().Release.get());
    EXPECT_EQ(::SendMessage(Peer.Window(), WM_TEST_PING, 0, 0), 1);
    EXPECT_EQ(Peer.State().Answered, 0);
}

namespace {

std::uint16_t ControlWord()
{
    std::uint16_t Word = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(Word));
    return Word;
}

void SetControlWord(std::uint16_t Word) { __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(Word)); }

UINT GChangeOn = 0;
std::uint16_t GChangedWord = 0;
bool GChanged = false;

LRESULT CALLBACK FPUChangingProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
{
    if (Msg == GChangeOn) {
        SetControlWord(GChangedWord);
        GChanged = true;
    }
    return ::DefWindowProc(Window, Msg, WParam, LParam);
}

const TChar* const FPUClass = ZT_T("ZTFPUChangingWindow");

} // namespace

TEST(CreateWindowKeepFPU, ControlWordChangedDuringCreationIsRestored)
{
    WNDCLASSEX Class = {};
    Class.cbSize = sizeof(Class);
    Class.lpfnWndProc = &FPUChangingProc;
    Class.hInstance = ::GetModuleHandle(nullptr);
    Class.lpszClassName = FPUClass;
    ASSERT_NE(::RegisterClassEx(&Class), 0);

    const std::uint16_t Original = ControlWord();
    // Single precision and truncation instead of the caller's settings.
    GChangedWord = static_cast<std::uint16_t>((Original & ~0x0F00) | 0x0C00);
    ASSERT_NE(GChangedWord, Original);

    for (const UINT Message : {UINT(WM_NCCREATE), UINT(WM_CREATE)}) {
        GChangeOn = Message;
        // Plain creation keeps what the window procedure did.
        GChanged = false;
        const TZTWindowHandle Plain(::CreateWindowEx(
            0, FPUClass, ZT_T(""), WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, ::GetModuleHandle(nullptr), nullptr));
        ASSERT_TRUE(Plain);
        EXPECT_TRUE(GChanged);
        EXPECT_EQ(ControlWord(), GChangedWord);
        SetControlWord(Original);

        GChanged = false;
        const TZTWindowHandle Kept(CreateWindowKeepFPU(
            FPUClass, ZT_T(""), WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, ::GetModuleHandle(nullptr), nullptr));
        EXPECT_TRUE(Kept);
        EXPECT_TRUE(GChanged);
        EXPECT_EQ(ControlWord(), Original) << "message " << Message;
        SetControlWord(Original);
    }

    EXPECT_EQ(CreateWindowKeepFPU(ZT_T("ZTNoSuchClass"), ZT_T(""), 0, 0, 0, 1, 1, nullptr, nullptr,
                  ::GetModuleHandle(nullptr), nullptr),
        nullptr);
    ::UnregisterClass(FPUClass, ::GetModuleHandle(nullptr));
}
