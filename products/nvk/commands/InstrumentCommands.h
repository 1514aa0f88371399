#pragma once

#include "products/nvk/commands/CommandSpec.h"

#include <vector>

// Whole instruments: ensembles added in score order, instrument changes, names, deletion and
// dynamic parts. The type check and the removal plan also serve the staff and placement commands.
namespace nvk
{
/** A standard group of instruments; a repeated identifier adds that instrument again. */
struct EnsemblePreset
{
    juce::String key;
    juce::String name;
    juce::StringArray styleIds;
};

/** The 12 presets, in the order of the preset parameter's values. */
const std::vector<EnsemblePreset>& ensemblePresets();

/** Reads and trims "styleId"; fails unless the instrument type table holds it exactly. */
bool checkInstrumentType (const juce::var& args, juce::String& styleId, juce::String& error);
/** The instrument's first staff that is not an ossia; the given number when there is none. */
int firstNormalStaffOf (const juce::var& context, int staffNum);
/** Writes "instruments" (bottom-most first) and "names" for deleting the instruments of the staves. */
bool planInstrumentRemoval (const juce::var& context, const juce::Array<int>& staffNums, juce::DynamicObject& out,
                            juce::String& error);

CommandSpec createParts();
CommandSpec addEnsemble();
CommandSpec removeInstrument();
CommandSpec changeInstrument();
CommandSpec renameInstrument();
} // namespace nvk
