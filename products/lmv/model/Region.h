#pragma once

#include "products/lmv/model/Poser.h"

namespace lmv
{
/** Two positions; text form "from|to" with a null side written empty. */
struct Region
{
    Poser from;
    Poser to;

    juce::String toString() const;
    static Region fromString (const juce::String& text);
};
} // namespace lmv
