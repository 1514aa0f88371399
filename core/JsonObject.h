#pragma once

#include <juce_core/juce_core.h>

#include <initializer_list>
#include <utility>

namespace utils
{
/** A JSON object whose members keep the order given, as the host and the service read them.
    Header-only, so the stand-ins build it without the kit. */
inline juce::var jsonObject (std::initializer_list<std::pair<juce::Identifier, juce::var>> members)
{
    auto* object = new juce::DynamicObject();
    const juce::var holder (object);
    for (const auto& [name, value] : members)
        object->setProperty (name, value);
    return holder;
}
} // namespace utils
