#include "platform/WindowStacking.h"

#include <X11/Xlib.h>

namespace platform
{
void raiseWindows (const std::vector<void*>& nativeHandles)
{
    // The framework's bring-to-front only asks a window manager to activate the window; without
    // one nothing moves, so the raise is asked of the server itself. Errors (a window gone
    // meanwhile) reach the framework's handler, which is the process's.
    static Display* const display = XOpenDisplay (nullptr);
    if (display == nullptr || nativeHandles.empty())
        return;
    for (auto* handle : nativeHandles)
        if (handle != nullptr)
            XRaiseWindow (display, (Window) handle);
    XSync (display, False);
}
} // namespace platform
