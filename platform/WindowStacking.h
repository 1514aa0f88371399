#pragma once

#include <vector>

namespace platform
{
/** Asks the window system to raise the native windows above every other, in the order given (the
    last ends on top). Without a window manager the X server restacks them at once; with one, the
    manager gets the request as the window's own and stacks by its rules. Call it after the
    framework has flushed its own requests (its bring-to-front does), since this goes over a
    connection of its own. Without an X display it does nothing. */
void raiseWindows (const std::vector<void*>& nativeHandles);
} // namespace platform
