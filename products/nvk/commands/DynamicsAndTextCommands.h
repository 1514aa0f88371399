#pragma once

#include "products/nvk/commands/CommandSpec.h"

// Texts, dynamics, hairpins and rehearsal marks, and hiding or showing kinds of objects.
namespace nvk
{
/** The dynamics the model may name, softest first, then the accents. */
const juce::StringArray& dynamicNames();
/** The kinds of objects setHidden hides or shows. */
const juce::StringArray& hiddenObjectKinds();

/** "bar <printed>", then ", beat <n>" when the position is past the start of the bar. */
juce::String barPositionText (const juce::var& context, int bar, int ticks);
/** A position in quarter notes from the start of a bar; null stands for the start. */
ParamSpec positionParam (const juce::String& name, const juce::String& description);

CommandSpec addText();
CommandSpec addDynamic();
CommandSpec addHairpin();
CommandSpec addRehearsalMark();
CommandSpec setHidden();
} // namespace nvk
