#pragma once

#include "core/NamedIdentifier.h"

#include <juce_data_structures/juce_data_structures.h>

namespace otr
{
/** The export options tree "OTR_STATE", kept in "Ostrel.xml" with the panel's place. Every
    option is a text id that the host plug-in passes on unchanged. */
struct OtrState
{
    static constexpr utils::NamedIdentifier<"OTR_STATE"> type {};
    static constexpr utils::NamedIdentifier<"audioFormat"> audioFormat {};
    static constexpr utils::NamedIdentifier<"bitDepth"> bitDepth {};
    static constexpr utils::NamedIdentifier<"bitRate"> bitRate {};
    static constexpr utils::NamedIdentifier<"sampleRate"> sampleRate {};
    static inline const juce::String defaultId { "Default" };

    /** The stored id, "Default" when absent. */
    static juce::String option (const juce::ValueTree& state, const juce::Identifier& property)
    {
        return state.getProperty (property, defaultId).toString();
    }
};
} // namespace otr
