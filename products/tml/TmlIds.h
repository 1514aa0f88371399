#pragma once

#include <juce_core/juce_core.h>

/** The property names of the flute tool's state and preference trees. */
namespace tml::ids
{
inline const juce::Identifier fingering { "fingering" }, fluteType { "fluteType" }, transposeFluteKey { "transposeFluteKey" };
inline const juce::Identifier transposeIntoNewPart { "transposeIntoNewPart" }, transposeNewPartPlace { "transposeNewPartPlace" };
inline const juce::Identifier transposeNewPartSize { "transposeNewPartSize" }, transposeDirection { "transposeDirection" };
inline const juce::Identifier presetMode { "presetMode" }, userPresetFile { "userPresetFile" };
} // namespace tml::ids
