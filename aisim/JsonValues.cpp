/*
 * Reads member names and array elements out of loosely typed JSON values, giving an empty list for
 * the wrong kind, so callers need no check first.
 */
#include "aisim/JsonValues.h"

namespace aisim::json
{
juce::StringArray memberNames (const juce::var& value)
{
    juce::StringArray names;
    if (auto* o = value.getDynamicObject())
        for (auto& p : o->getProperties())
            names.add (p.name.toString());
    return names;
}

juce::StringArray texts (const juce::var& array)
{
    juce::StringArray list;
    if (auto* a = array.getArray())
        for (auto& v : *a)
            list.add (v.toString());
    return list;
}
} // namespace aisim::json
