#pragma once

namespace platform
{
/** Registers with the X server the names of the atoms a window manager registers, before the
    framework opens its own connection. The framework looks these names up only if they exist, and
    without a window manager they don't: it then asks its windows for the property named by no atom
    (its focus check asks every 1.7 s whether the active window is minimised, through "WM_STATE"),
    and the server answers each request with a BadAtom error, which a debug build prints. With the
    names registered those requests read a property the window simply lacks. Without an X display
    it does nothing; the connection stays open for the process's life, so the names stay too. */
void registerWindowManagerAtoms();
} // namespace platform
