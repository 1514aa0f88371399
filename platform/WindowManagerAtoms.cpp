/*
 * Interns a fixed list of atom names over an X connection that it opens at its first call.
 */
#include "platform/WindowManagerAtoms.h"

#include <X11/Xlib.h>

#include <array>

namespace platform
{
void registerWindowManagerAtoms()
{
    // The names the framework (7.0.5) looks up only if they exist.
    static constexpr std::array names { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                                        "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN" };
    static Display* const display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return;
    // False makes the server create a missing name; an existing one keeps its atom.
    for (const auto* name : names)
        XInternAtom (display, name, False);
    XSync (display, False);
}
} // namespace platform
