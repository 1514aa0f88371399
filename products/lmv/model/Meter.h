#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace lmv
{
/** A time signature; text form "numerator/denominator". */
struct Meter
{
    int numerator = 4;
    int denominator = 4;

    juce::String toString() const;
    /** Empty unless the text is exactly two slash-separated pieces. */
    static std::optional<Meter> fromString (const juce::String& text);

    /** 1024 divided by the denominator; 0 when the denominator is not above 0. */
    int getTicksPerBeat() const;
    /** Beats times the numerator, kept in the int range; 0 when the numerator is not above 0. */
    int getTicksPerBar() const;

    bool operator== (const Meter&) const = default;
};
} // namespace lmv
