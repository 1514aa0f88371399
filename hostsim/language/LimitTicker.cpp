/*
 * One detached thread raises an atomic count while at least one Running object exists; the lock
 * guards the number of those objects, while the count itself is read and nudged without it.
 */
#include "hostsim/language/LimitTicker.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace hostsim
{
namespace
{
struct Ticker
{
    std::atomic<unsigned> count { 0 };
    std::mutex lock;
    std::condition_variable wake;
    int running = 0;

    Ticker()
    {
        std::thread ([this] { run(); }).detach();
    }

    void run()
    {
        std::unique_lock<std::mutex> l (lock);
        for (;;)
        {
            wake.wait (l, [this] { return running > 0; });
            // Sleeping without the lock keeps a call that starts or ends from waiting out the
            // millisecond.
            l.unlock();
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
            count.fetch_add (1, std::memory_order_relaxed);
            l.lock();
        }
    }
};

/** Made once and never destroyed: its thread runs on while the process ends. */
Ticker& ticker()
{
    static auto* const t = new Ticker();
    return *t;
}
} // namespace

std::atomic<unsigned>& LimitTicker::count() { return ticker().count; }

LimitTicker::Running::Running()
{
    auto& t = ticker();
    std::lock_guard<std::mutex> l (t.lock);
    // Only the step from 0 to 1 can make the thread's wait condition true.
    if (t.running++ == 0)
        t.wake.notify_one();
}

LimitTicker::Running::~Running()
{
    auto& t = ticker();
    std::lock_guard<std::mutex> l (t.lock);
    --t.running;
}
} // namespace hostsim
