#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace otr
{
/** The export options tree "OTR_STATE", kept in "Ostrel.xml" with the panel's place. Every
    option is a text id that the host plug-in passes on unchanged. */
struct OtrState
{
    static inline const juce::Identifier type { "OTR_STATE" };
    static inline const juce::Identifier audioFormat { "audioFormat" }, bitDepth { "bitDepth" }, bitRate { "bitRate" },
        sampleRate { "sampleRate" };
    static inline const juce::String defaultId { "Default" };

    /** The stored id, "Default" when absent. */
    static juce::String option (const juce::ValueTree& state, const juce::Identifier& property)
    {
        return state.getProperty (property, defaultId).toString();
    }
};
} // namespace otr
