#pragma once

#include "hostsim/members/HostObject.h"

namespace hostsim
{
/** The list `Sibelius.Plugins`: `for each p in Sibelius.Plugins` walks the loaded plug-ins' objects
    by name, and its members are the "PluginList" rows of the member table. */
class PluginListObject : public HostObject
{
public:
    PluginListObject() : HostObject ("PluginList") {}

    std::vector<Value> iterate (const juce::String& typeWord, Interpreter& interp) override;
};
} // namespace hostsim
