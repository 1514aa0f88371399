#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace fnc
{
/** A number with a fixed count of decimals, correctly rounded and the same in every locale
    (a decimal point, never a comma); a single-precision value is widened to double first. */
juce::String svgNumber (double value, int decimals = 2);
/** The same number appended to a text being built. */
void appendSvgNumber (std::string& text, double value, int decimals);
} // namespace fnc
