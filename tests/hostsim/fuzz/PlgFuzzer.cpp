// libFuzzer entry (clang only): loads arbitrary bytes as a plug-in file, then runs every method
// it defines under a small step, time, memory and reply budget. Faults must come back as errors,
// never as crashes, and no answer may pass the reply's bound.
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
    config.maxCallMs = 2000;
    config.maxCallBytes = size_t { 512 } << 20;
    config.maxReplyBytes = size_t { 64 } << 10;
    hostsim::HostSession host (config);
    juce::String error;
    auto text = hostsim::TextDecoding::decode (bytes, error);
    if (! text || host.loadPluginText ("F", *text).isNotEmpty())
        return 0;
    for (auto& method : result.plugin->methodNames())
        if (const auto run = host.callMethod ("F", method, {}, hostsim::RunResult::Form::text);
            run.ok() && run.valueText.size() > config.maxReplyBytes)
            __builtin_trap();
    return 0;
}
