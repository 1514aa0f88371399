#include "platform/WindowStacking.h"

#include <juce_events/juce_events.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <initializer_list>
#include <map>
#include <vector>

namespace platform
{
namespace
{
// A connection of our own, open for the process's life. Errors (a window gone meanwhile) reach
// the framework's handler, which is the process's.
Display* ownDisplay()
{
    static Display* const display = XOpenDisplay (nullptr);
    return display;
}

Atom atom (Display* display, const char* name)
{
    return XInternAtom (display, name, False); // made when no manager runs yet: one may come later
}

// The group's leader: a window of its own that is never shown, as window managers expect.
Window groupLeader (Display* display)
{
    static const Window leader = [display]
    {
        XSetWindowAttributes attributes {};
        return XCreateWindow (display, DefaultRootWindow (display), -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, 0,
                              &attributes);
    }();
    return leader;
}

void setGroup (Display* display, Window window, Window leader)
{
    auto* hints = XGetWMHints (display, window);
    XWMHints fresh {};
    auto& wanted = hints != nullptr ? *hints : fresh;
    if ((wanted.flags & WindowGroupHint) == 0 || wanted.window_group != leader)
    {
        wanted.flags |= WindowGroupHint;
        wanted.window_group = leader;
        XSetWMHints (display, window, &wanted);
    }
    if (hints != nullptr)
        XFree (hints);
}

void setAtoms (Display* display, Window window, const char* property, std::initializer_list<const char*> names)
{
    std::vector<Atom> values;
    for (const auto* name : names)
        values.push_back (atom (display, name));
    XChangeProperty (display, window, atom (display, property), XA_ATOM, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*> (values.data()), (int) values.size());
}

std::map<Window, std::function<void()>>& watched()
{
    static std::map<Window, std::function<void()>> windows;
    return windows;
}

// Our connection's events, read as they come on the message thread.
void readEvents (Display* display)
{
    while (XPending (display) > 0)
    {
        XEvent event {};
        XNextEvent (display, &event);
        if (event.type != UnmapNotify)
            continue;
        // Its handler may end the watch: a copy runs.
        if (const auto found = watched().find (event.xunmap.window); found != watched().end())
            if (auto onHidden = found->second)
                onHidden();
    }
}

// The Motif hints' layout: flags, functions, decorations, input mode, status.
struct MotifHints
{
    unsigned long flags, functions, decorations;
    long inputMode;
    unsigned long status;
};
} // namespace

void raiseWindows (const std::vector<void*>& nativeHandles)
{
    // The framework's bring-to-front only asks a window manager to activate the window; without
    // one nothing moves, so the raise is asked of the server itself.
    auto* display = ownDisplay();
    if (display == nullptr || nativeHandles.empty())
        return;
    for (auto* handle : nativeHandles)
        if (handle != nullptr)
            XMapRaised (display, (Window) handle);
    XSync (display, False);
}

void watchWindow (void* nativeHandle, std::function<void()> onHidden)
{
    auto* display = ownDisplay();
    if (display == nullptr || nativeHandle == nullptr)
        return;
    static const bool listening = [display]
    {
        juce::LinuxEventLoop::registerFdCallback (ConnectionNumber (display), [display] (int) { readEvents (display); });
        return true;
    }();
    juce::ignoreUnused (listening);
    watched()[(Window) nativeHandle] = std::move (onHidden);
    XSelectInput (display, (Window) nativeHandle, StructureNotifyMask);
    XFlush (display);
}

void unwatchWindow (void* nativeHandle)
{
    watched().erase ((Window) nativeHandle);
}

void joinKitGroup (const std::vector<void*>& nativeHandles)
{
    auto* display = ownDisplay();
    if (display == nullptr || nativeHandles.empty())
        return;
    const auto leader = groupLeader (display);
    for (auto* handle : nativeHandles)
        if (handle != nullptr)
            setGroup (display, (Window) handle, leader);
    XSync (display, False);
}

void markAsQuestionWindow (void* nativeHandle, bool hasTitleBar)
{
    auto* display = ownDisplay();
    if (display == nullptr || nativeHandle == nullptr)
        return;
    const auto window = (Window) nativeHandle;
    const auto leader = groupLeader (display);
    setGroup (display, window, leader);
    // Transient for the group's leader: a dialog of the whole group, which a manager keeps above
    // each of its windows and does not minimise on its own.
    XSetTransientForHint (display, window, leader);
    setAtoms (display, window, "_NET_WM_WINDOW_TYPE", { "_NET_WM_WINDOW_TYPE_DIALOG" });
    setAtoms (display, window, "_NET_WM_STATE", { "_NET_WM_STATE_MODAL", "_NET_WM_STATE_ABOVE" });
    constexpr unsigned long functionsAndDecorations = 1 | 2, moveAndClose = 4 | 32, borderTitleMenu = 2 | 8 | 16;
    const MotifHints motif { functionsAndDecorations, moveAndClose, hasTitleBar ? borderTitleMenu : 0, 0, 0 };
    const auto motifAtom = atom (display, "_MOTIF_WM_HINTS");
    XChangeProperty (display, window, motifAtom, motifAtom, 32, PropModeReplace, reinterpret_cast<const unsigned char*> (&motif), 5);
    XSync (display, False);
}
} // namespace platform
