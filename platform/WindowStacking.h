#pragma once

#include <functional>
#include <vector>

namespace platform
{
/** Asks the window system to raise the native windows above every other, in the order given (the
    last ends on top). Without a window manager the X server restacks them at once; with one, the
    manager gets the request as the window's own and stacks by its rules. Call it after the
    framework has flushed its own requests (its bring-to-front does), since this goes over a
    connection of its own. A window a manager minimised is shown again. Without an X display it
    does nothing. */
void raiseWindows (const std::vector<void*>& nativeHandles);

/** Calls onHidden on the message thread each time the window system unmaps the native window (a
    window manager minimising it does), until unwatchWindow. The framework notices a minimising
    only at the window's next move, if ever. Without an X display it does nothing. */
void watchWindow (void* nativeHandle, std::function<void()> onHidden);
void unwatchWindow (void* nativeHandle);

/** Puts the native windows in the kit's one window group, so that a window manager keeps the
    kit's questions (see markAsQuestionWindow) above each of them, whenever it was started. */
void joinKitGroup (const std::vector<void*>& nativeHandles);

/** Tells a window manager, present now or started later, that the native window, not yet shown,
    is a question of the whole kit: a dialog kept above every window of the kit's group and above
    ordinary windows, that can be moved and closed but not minimised, maximised or resized. The
    framework names these properties only when a manager already runs, and offers no dialog kind. */
void markAsQuestionWindow (void* nativeHandle, bool hasTitleBar);
} // namespace platform
