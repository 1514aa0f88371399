#pragma once

#include <juce_core/juce_core.h>

/** The property names of the harp tool's state tree. */
namespace cvn::ids
{
inline const juce::Identifier pedaling { "pedaling" }, spell { "spell" }, writeGlissWord { "writeGlissWord" }, beams { "beams" };
inline const juce::Identifier slur { "slur" }, lineType { "lineType" }, writePlayback { "writePlayback" };
inline const juce::Identifier noSpellKeepNoteHead { "noSpellKeepNoteHead" }, nonWrittenAddBeams { "nonWrittenAddBeams" };
} // namespace cvn::ids
