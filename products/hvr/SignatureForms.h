#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The three forms a signature travels in: the tag lines stored in the score, the layout JSON
    read from an open payload, and the layout JSON written for the host. */
namespace hvr
{
/** Lines whose concatenation is {"signature":[slot, ...],"dys":[...]}, one slot a line. */
juce::StringArray signatureToText (const juce::ValueTree& layout);

/** A new "SIGNATURE_LAYOUT" from {"signature": ..., "dys": ...}; missing parts stay empty. */
juce::ValueTree layoutFromJson (const juce::var& json);
/** A new "SIGNATURE" from an array of slot objects, or an object holding one under "sl" or
    "slots"; anything else gives an empty signature. */
juce::ValueTree signatureFromJson (const juce::var& json);

/** {"signature": {"slots": [...]}, "dys": [...]}. */
juce::var layoutToJson (const juce::ValueTree& layout);
/** The slots with their host symbols and pitch offsets, in slot order. */
juce::var signatureLayoutToJson (const juce::ValueTree& layout);
} // namespace hvr
