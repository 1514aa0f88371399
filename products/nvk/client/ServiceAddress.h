#pragma once

#include <juce_core/juce_core.h>

namespace nvk
{
/** Where the maker's AI service lives: a fixed https origin of the kit. Builds with the service
    switch can point it at a local stand-in on the loopback address instead. */
class ServiceAddress
{
public:
    /** The origin every request goes to, without a trailing "/". */
    static juce::String getBaseUrl();
    /** The base address followed by a path under "/api/nvk/". */
    static juce::String urlFor (const juce::String& path);
    /** The service's domain, as the not-connected text names it; always the fixed one. */
    static juce::String getDomain();

    /** Takes the kit's "--ai-service" switch with its value: points the client at it when this
        build can, and returns what the console should say about it (empty when nothing). */
    static juce::String takeServiceSwitch (const juce::String& origin);

#if OV_AI_SERVICE_SWITCH
    /** Points the client at "http://127.0.0.1:<port>" (nothing else is taken, so a switch can
        never send the token elsewhere); an empty text restores the fixed address. Returns
        whether the address was taken. */
    static bool useLocalService (const juce::String& origin);
#endif
};
} // namespace nvk
