#pragma once

namespace legacy
{
/** A window's request to the main product: 0 close the key editor, 1 open the preferences
    window, 2 close it. */
struct AppMsg
{
    int kind = 0;
};
} // namespace legacy
