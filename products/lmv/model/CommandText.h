#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace lmv
{
/** A controller, pitch-bend or note command text of a staff, as the score reader understands it:
    "~C7,100" (jump), "~-C7,100" (ramp), "~B<lsb>,<msb>" or "~B0,<value>" (pitch bend), "~N60,100". */
struct CommandText
{
    enum class Kind { controller, note };

    Kind kind = Kind::controller;
    /** Controller code (-2 pitch bend) or note pitch. */
    int code = 0;
    /** Controller value (pitch bend on the scale the flag chose) or note velocity. */
    int value = 0;
    /** 1 jump, 2 ramp; controllers only. */
    int nodeType = 1;

    /** Empty for a text that is no command. */
    static std::optional<CommandText> parse (const juce::String& text, bool highResolutionPitchBend);
};

/** The pitch-bend value of a command: 0..1023 (centre 512) on the high-resolution scale, else 0..127. */
int parsePitchBendCommand (const juce::String& text, bool highResolution);
} // namespace lmv
