#pragma once

#include "products/nvk/commands/CommandSpec.h"

#include <vector>

// Commands that change the key, the meter or the clef from a bar on.
namespace nvk
{
/** A tonic and the sharps of its key signature (negative: flats). */
struct KeyRow
{
    const char* tonic;
    int sharps;
};

/** A clef the model may name, the host's style id for it and the words used in texts. */
struct ClefRow
{
    const char* name;
    const char* styleId;
    const char* label;
};

/** The 18 tonic names of the tonic parameter, in its order. */
const juce::StringArray& tonicNames();
/** The major or minor key of a tonic, matched exactly; null when that key has no signature. */
const KeyRow* findKey (const juce::String& tonic, bool major);
/** The clefs in the order of the clef parameter's values. */
const std::vector<ClefRow>& clefTable();

CommandSpec setKeySignature();
CommandSpec setTimeSignature();
CommandSpec addClef();
} // namespace nvk
