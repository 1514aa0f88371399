#include "platform/WebLibrary.h"

#include <dlfcn.h>
#include <initializer_list>

namespace platform
{
bool canLoadWebLibrary()
{
    // The handle stays open for the life of the process: the framework closes its own at exit, and a
    // request whose thread outlasted its owner's bounded wait at shutdown would then run in unmapped
    // code.
    static const bool loadable = []
    {
        for (const auto* name : { "libcurl.so", "libcurl.so.4", "libcurl.so.3" })
            if (::dlopen (name, RTLD_NOW | RTLD_LOCAL) != nullptr)
                return true;
        return false;
    }();
    return loadable;
}
} // namespace platform
