#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace hostsim
{
/** One entry of a plug-in file's outer tree: a name, an optional quoted value and an optional
    group of child entries. Bare quoted strings inside a group have an empty name. */
struct PlgEntry
{
    juce::String name;
    int line = 0;
    bool hasValue = false;
    juce::String value;
    int valueLine = 0; // line on which the quoted value opens
    bool hasChildren = false;
    std::vector<PlgEntry> children;

    /** A method: its value opens with a parameter list. */
    bool isMethod() const { return hasValue && value.trimStart().startsWithChar ('('); }
    bool isDialog() const { return hasValue && hasChildren && value == "Dialog"; }
    const PlgEntry* child (const juce::String& childName) const
    {
        for (auto& c : children)
            if (c.name.equalsIgnoreCase (childName))
                return &c;
        return nullptr;
    }
};
} // namespace hostsim
