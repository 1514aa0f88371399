#pragma once

/** The kit core's mode, copied into the product manager and every product.
    The desktop application always runs as desktopApp. */
enum class KitShellKind : int
{
    desktopApp = 0,  ///< host-alive timer, crash handler and Start-menu shortcuts
    audioPlugin = 1  ///< no host-alive timer, no crash handler, no shortcuts
};
