#pragma once

#include <juce_graphics/juce_graphics.h>

/** The signs the kit takes from the host's music fonts ("Opus Std" and "Opus Special Std"): from
    those fonts when they are installed, else from the one face that stands in for them (see
    SystemFonts.h), else drawn from vectors. Every tool that draws a music sign goes through here,
    so all of them fall back alike and none is left without a sign. */
namespace platform
{
enum class MusicSign
{
    flat,
    sharp,
    quarterFlat,
    quarterSharp,
    natural,
    trebleClef
};

/** A sign at a font height: its outline with the origin on the baseline at its left, and the
    advance to the next character. */
struct MusicSignOutline
{
    juce::Path outline;
    float advance = 0.0f;
};

/** The sign from the first source that has it (never empty). Bold asks for the bold face where
    the font has one. Any thread. */
MusicSignOutline musicSignOutline (MusicSign sign, float fontHeight, bool bold = false);
} // namespace platform
