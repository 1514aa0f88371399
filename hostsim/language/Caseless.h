#pragma once

#include <juce_core/juce_core.h>

namespace hostsim
{
/** Orders names without regard to case, as the language resolves user names; a map keyed with
    it finds a name however it is spelt, without making a lower-case copy for every lookup. */
struct Caseless
{
    bool operator() (const juce::String& a, const juce::String& b) const { return a.compareIgnoreCase (b) < 0; }
};
} // namespace hostsim
