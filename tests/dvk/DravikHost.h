#pragma once

#include "ProductHost.h"

namespace ov::test
{
/** The MIDI transfer product in a kit linked to a strict stand-in running its host plug-in, with
    tests/dvk/scores/quartet.json open. */
class DravikHost : public ProductHost
{
protected:
    DravikHost();

    /** A request as the kit sends it, through the companion's callMethod; the routine's result. */
    juce::var request (const juce::String& method, const juce::var& arg);
    /** Opens the quartet with the selection given as the score file's "selection" object (void: none). */
    void openQuartet (const juce::var& selection);

    /** A staff's notes in the score dump, as "bar@position+duration:pitches voice", "~" after a tied pitch. */
    juce::StringArray notesOf (int staff) const;
};
} // namespace ov::test
