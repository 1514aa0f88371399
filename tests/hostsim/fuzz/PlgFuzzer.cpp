// libFuzzer entry (clang only): loads arbitrary bytes as a plug-in file, then runs every method
// it defines under a small step budget. Faults must come back as errors, never as crashes.
#include "hostsim/session/HostSession.h"
#include "hostsim/language/PluginLoader.h"
#include "hostsim/language/TextDecoding.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    juce::MemoryBlock bytes (data, size);
    auto result = hostsim::PluginLoader::loadBytes ("F", bytes, {});
    if (result.plugin == nullptr)
        return 0;
    hostsim::HostConfig config;
    config.maxSteps = 2000;
    config.maxDepth = 30;
    config.launchForReal = false;
    hostsim::HostSession host (config);
    juce::String error;
    auto text = hostsim::TextDecoding::decode (bytes, error);
    if (! text || host.loadPluginText ("F", *text).isNotEmpty())
        return 0;
    for (auto& method : result.plugin->methodNames())
        host.callMethod ("F", method, {});
    return 0;
}
