#pragma once

namespace platform
{
/** Whether the framework can open libcurl, which it loads on the first web request under the
    names tried here; a web request without it would crash. Checked once; the library found stays
    loaded until the process ends. */
bool canLoadWebLibrary();
} // namespace platform
