#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace cvn
{
enum CvnPedalPosition
{
    pedalNatural = 0,
    pedalSharp = 1,
    pedalFlat = 2
};

/** The seven harp pedals in the order the diagrams show them, three and four. */
const juce::StringArray& pedalOrder();

/** A position for each harp pedal, with a seven-character text form ("-" natural, "#" sharp,
    "b" flat, in pedal order). */
class Pedaling
{
public:
    /** A letter outside the pedal order is ignored. */
    void setPedal (const juce::String& letter, CvnPedalPosition position);
    /** Natural for a pedal never set. */
    CvnPedalPosition getPedal (const juce::String& letter) const;

    /** Any text that is not seven valid characters reads as all naturals. */
    static Pedaling fromString (const juce::String& text);
    juce::String toString() const;

private:
    std::map<juce::String, CvnPedalPosition> positions;
};
} // namespace cvn
