#pragma once

#include "RunningProcess.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace ov::test
{
/** A window manager (openbox, from Debian) managing this test process's own display, started when
    the test asks: before the kit's windows open, or after them as a user starts one late. It ends
    with the object, and with the test process however that ends. */
class WindowManager
{
public:
    WindowManager();
    ~WindowManager();
    WindowManager (const WindowManager&) = delete;
    WindowManager& operator= (const WindowManager&) = delete;

    /** Whether one is installed; a test without it skips with why(). */
    static bool isInstalled();
    static juce::String whyNot() { return "openbox is not installed (scripts/setup.sh installs it)"; }

    /** Starts it on this process's display and returns once it manages the screen (it has named
        itself on the root window and framed a window mapped after that); false after the hang limit
        or when it did not start. */
    [[nodiscard]] bool start();
    bool isRunning();
    /** Whether it still runs, and what it wrote: for a test that failed waiting for it. */
    juce::String describe();

private:
    std::unique_ptr<RunningProcess> process;
};
} // namespace ov::test
