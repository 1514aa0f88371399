/*
 * Builds the addresses the client sends requests to, from the fixed https domain or, in builds
 * with OV_AI_SERVICE_SWITCH, from a local origin set at run time. takeServiceSwitch() hands the
 * origin to useLocalService(), which checks it and stores it under a lock. getBaseUrl() reads it
 * under the same lock on each call, so a change shows in the next address built.
 */
#include "products/nvk/client/ServiceAddress.h"

#include <mutex>

namespace nvk
{
static constexpr const char* serviceDomainName = "ai.orvanta.example";

#if OV_AI_SERVICE_SWITCH
static std::mutex localServiceLock;
static juce::String localServiceOrigin;

static bool isLoopbackOrigin (const juce::String& origin)
{
    const juce::String prefix ("http://127.0.0.1:");
    const auto port = origin.fromFirstOccurrenceOf (prefix, false, false);
    // The digits-only test refuses a path or other text after the port, and the limit of five
    // characters keeps the number within int before the range test: 8080 passes, 0 and 65536 do
    // not.
    return origin.startsWith (prefix) && port.isNotEmpty() && port.length() <= 5
           && port.containsOnly ("0123456789") && port.getIntValue() >= 1 && port.getIntValue() <= 65535;
}

bool ServiceAddress::useLocalService (const juce::String& origin)
{
    const auto trimmed = origin.trim().trimCharactersAtEnd ("/");
    if (trimmed.isNotEmpty() && ! isLoopbackOrigin (trimmed))
        return false;
    const std::scoped_lock lock (localServiceLock);
    localServiceOrigin = trimmed;
    return true;
}
#endif

juce::String ServiceAddress::getBaseUrl()
{
#if OV_AI_SERVICE_SWITCH
    {
        const std::scoped_lock lock (localServiceLock);
        if (localServiceOrigin.isNotEmpty())
            return localServiceOrigin;
    }
#endif
    return juce::String ("https://") + serviceDomainName;
}

juce::String ServiceAddress::urlFor (const juce::String& path)
{
    return getBaseUrl() + path;
}

juce::String ServiceAddress::getDomain()
{
    return serviceDomainName;
}

juce::String ServiceAddress::takeServiceSwitch (const juce::String& origin)
{
#if OV_AI_SERVICE_SWITCH
    if (useLocalService (origin))
        return {};
    return "--ai-service takes only http://127.0.0.1:<port>; the assistant keeps its own service.";
#else
    juce::ignoreUnused (origin);
    return "--ai-service is ignored: this build talks only to its fixed AI service address, " + getBaseUrl() + ".";
#endif
}
} // namespace nvk
