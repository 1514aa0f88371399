#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace lmv
{
/** Writes a default only where the property is absent, without undo. */
inline void setIfMissing (juce::ValueTree tree, const juce::Identifier& id, const juce::var& value)
{
    if (! tree.hasProperty (id))
        tree.setProperty (id, value, nullptr);
}
} // namespace lmv
