#pragma once

#include <juce_graphics/juce_graphics.h>

namespace fnc
{
/** The outline of a chord or note name of height h: the root (letter, accidentals and a minor
    "m") and everything from a slash on at full size, the chord's quality raised and smaller;
    "#" and "b" are drawn as the sharp and flat signs of the host's music font (or what stands in
    for it, platform/MusicSigns.h). Linear in the text's length. */
juce::Path chordTextToPath (const juce::String& text, float height);

/** SVG path data of a path, every number with the given decimals; linear in the path's size. */
juce::String pathToSvgData (const juce::Path& path, int decimals);

/** The letter face: the sans bold face built into the kit. */
juce::Typeface::Ptr chordLetterTypeface();
} // namespace fnc
