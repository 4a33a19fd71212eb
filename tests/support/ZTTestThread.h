// A thread that a test starts and that ends with the test's scope, also when
// an assertion returns early: the stop action runs first (it makes the
// thread's body finish, e.g. by setting the event it waits for), then the
// thread is joined. A joinable std::thread destroyed by such a return would
// end the whole test program instead of reporting one failure.
#pragma once

#include <functional>
#include <thread>
#include <utility>

class TZTTestThread {
public:
    template <class TBody>
    TZTTestThread(TBody&& Body, std::function<void()> Stop) : FStop(std::move(Stop)),
                                                              FThread(std::forward<TBody>(Body))
    {
    }
    ~TZTTestThread() { Join(); }
    TZTTestThread(const TZTTestThread&) = delete;
    TZTTestThread& operator=(const TZTTestThread&) = delete;

    // Stops the thread and waits for its end (once).
    void Join()
    {
        if (!FThread.joinable())
            return;
        if (FStop)
            FStop();
        FThread.join();
    }

private:
    std::function<void()> FStop;
    std::thread FThread;
};
