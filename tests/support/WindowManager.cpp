#include "WindowManager.h"

#include "TestSupport.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace ov::test
{
namespace
{
juce::File openbox()
{
    for (const auto& folder : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/bin"), ":", {}))
        if (auto file = juce::File (folder).getChildFile ("openbox"); folder.isNotEmpty() && file.existsAsFile())
            return file;
    return {};
}

const char* const checkName = "_NET_SUPPORTING_WM_CHECK";

// A manager gone before leaves its name on the root: the next one must be seen naming itself anew.
void forgetEarlierManager()
{
    if (auto* display = XOpenDisplay (nullptr))
    {
        XDeleteProperty (display, DefaultRootWindow (display), XInternAtom (display, checkName, False));
        XCloseDisplay (display);
    }
}

// A manager names its check window on the root once it manages the screen.
bool managesTheScreen()
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const auto check = XInternAtom (display, checkName, False);
    const bool named = XGetWindowProperty (display, DefaultRootWindow (display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                           &count, &after, &data) == Success
                       && count == 1;
    if (data != nullptr)
        XFree (data);
    XCloseDisplay (display);
    return named;
}
// A manager names itself on the root before its start is done, and a window mapped meanwhile may
// never be framed or shown (on a loaded machine openbox never showed a question opened then). A
// window of our own, mapped again each second until the manager frames it, shows that it takes
// windows now.
bool framesAWindow()
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;
    const auto root = DefaultRootWindow (display);
    const auto probe = XCreateSimpleWindow (display, root, 0, 0, 16, 16, 0, 0, 0);
    const auto framed = [&]
    {
        Window top = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (XQueryTree (display, probe, &top, &parent, &children, &count) == 0)
            return false;
        if (children != nullptr)
            XFree (children);
        return parent != root;
    };
    constexpr juce::uint32 remapEveryMs = 1000;
    auto mappedAt = juce::Time::getMillisecondCounter() - remapEveryMs;
    const bool done = runUntil ([&]
    {
        if (framed())
            return true;
        if (juce::Time::getMillisecondCounter() - mappedAt >= remapEveryMs)
        {
            XUnmapWindow (display, probe);
            XMapWindow (display, probe);
            XFlush (display);
            mappedAt = juce::Time::getMillisecondCounter();
        }
        return false;
    });
    XDestroyWindow (display, probe);
    XCloseDisplay (display);
    return done;
}
} // namespace

WindowManager::WindowManager() = default;

// Ended as a user ends one, so that it gives back the windows it framed.
WindowManager::~WindowManager()
{
    if (process != nullptr)
    {
        process->terminate();
        process->waitForExit();
    }
}

bool WindowManager::isInstalled()
{
    return openbox().existsAsFile();
}

bool WindowManager::start()
{
    if (! isInstalled())
        return false;
    // The display is this process's own (DISPLAY names it): the manager touches no other test's.
    forgetEarlierManager();
    process = std::make_unique<RunningProcess> (juce::StringArray { openbox().getFullPathName(), "--sm-disable" });
    return process->started() && runUntil ([this] { return ! process->isRunning() || managesTheScreen(); }) && process->isRunning()
           && framesAWindow();
}

bool WindowManager::isRunning()
{
    return process != nullptr && process->isRunning();
}

juce::String WindowManager::describe()
{
    if (process == nullptr)
        return "no window manager was started";
    const auto state = process->isRunning() ? juce::String ("the window manager runs")
                                            : "the window manager ended with " + juce::String (process->exitCode());
    return state + "; it wrote: \"" + process->output().trim() + "\"";
}
} // namespace ov::test
