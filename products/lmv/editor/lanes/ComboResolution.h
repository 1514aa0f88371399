#pragma once

#include "ui/Combo.h"

namespace lmv
{
/** The snap note-value selector: "off" and the plain note values 1 to 1/32, each id the tick
    length of its value. */
class ComboResolution : public ui::Combo
{
public:
    ComboResolution();

    /** "1024" 1, "512" 2, "256" 4, "128" 8, "64" 16, "32" 32; any other id 16. */
    static int divisorForId (const juce::String& id);
    /** The tick length of a whole note over the divisor; "64" for an unknown divisor. */
    static juce::String idForDivisor (int divisor);
};
} // namespace lmv
