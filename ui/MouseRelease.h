#pragma once

#include <functional>

namespace gfx
{
/** Runs the call on the message thread after the event being handled, and, while a mouse button
    is held, only once it is released. A window deleted or hidden while the button that asked for
    it is still held never receives the release; the framework then takes the next press, in any
    window, for a drag of the old one, and that click is lost. */
void callAfterMouseRelease (std::function<void()> call);
} // namespace gfx
