#pragma once

#include "products/music/Interval.h"
#include "products/tml/FingeringPresets.h"
#include "products/tml/TmlState.h"

namespace tml
{
/** The interval a transposition moves by, and the octave of the flute's key relative to 4. */
struct TransposeInterval
{
    Interval interval;
    int concertOctaves = 0;
};

/** The payloads of the flute tool's host requests, built from its state. */
namespace codec
{
/** Joins F#4 and the key's letter moved to octave 4: from the key to F#4 for Nakai tablature,
    the reverse for concert pitch. A key without an octave counts as octave 0. */
TransposeInterval computeTransposeInterval (const juce::String& keyText, Direction direction);
/** The written range of the flute in Nakai tablature: {"lowestPitch", "highestPitch",
    "uncomfortablePitches"}, whatever the key. */
juce::var getPlayableNotesInfo();
/** The "transpose" argument. */
juce::var transposePayload (const TmlState& state);
/** The "insertDiagram" argument: six hole symbols and the flute type. */
juce::var insertDiagramPayload (const TmlState& state);
/** Gives every note object of the reply array its "fingering" from the preset, found by the
    note's sounding "pitch" (so enharmonic spellings share one entry), or by its exact "nameOct"
    when the note carries no pitch; anything else stays as it is. Returns the names ("nameOct")
    of the notes the preset has no fingering for, each once, in the reply's order. */
juce::StringArray attachFingerings (const FingeringPresets& presets, FluteType type, const juce::var& reply);
/** The "autoInsertApply" argument. */
juce::var autoInsertApplyPayload (FluteType type, const juce::var& fingerings);
} // namespace codec
} // namespace tml
