#include "platform/WebLibrary.h"

#include <juce_core/juce_core.h>

namespace platform
{
bool canLoadWebLibrary()
{
    static const bool loadable = []
    {
        juce::DynamicLibrary library;
        for (const auto* name : { "libcurl.so", "libcurl.so.4", "libcurl.so.3" })
            if (library.open (name))
                return true;
        return false;
    }();
    return loadable;
}
} // namespace platform
