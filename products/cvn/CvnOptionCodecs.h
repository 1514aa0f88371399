#pragma once

#include <juce_core/juce_core.h>

/** The text forms of the glissando options kept in the state tree. */
namespace cvn
{
/** "Beams2".."Beams5" give 0..3 (the count of beams less two); anything else 2. */
int beamsFromString (const juce::String& text);
/** 0..3 give "Beams2".."Beams5"; anything else an empty text. */
juce::String beamsToString (int beams);
/** "Straight" 0, "Wavy" 1, "Gliss" 2; anything else 0. */
int lineTypeFromString (const juce::String& text);
/** 0 "Straight", 1 "Wavy", 2 "Gliss"; anything else "Straight". */
juce::String lineTypeToString (int lineType);
} // namespace cvn
