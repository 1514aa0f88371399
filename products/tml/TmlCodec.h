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
/** Gives every object of the reply array whose "nameOct" has a preset entry its "fingering";
    anything else stays as it is. Returns the same value. */
juce::var attachFingerings (const FingeringPresets& presets, FluteType type, const juce::var& reply);
/** The "autoInsertApply" argument. */
juce::var autoInsertApplyPayload (FluteType type, const juce::var& fingerings);
} // namespace codec
} // namespace tml
