#include "aisim/JsonValues.h"

namespace aisim::json
{
juce::var object (std::initializer_list<std::pair<const char*, juce::var>> members)
{
    auto* o = new juce::DynamicObject();
    for (auto& [name, value] : members)
        o->setProperty (name, value);
    return juce::var (o);
}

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
