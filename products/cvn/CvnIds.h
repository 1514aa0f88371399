/*
 * Spells the property names once, as compile-time constants, so code that writes a property and
 * listeners that compare against it use the same name. The quoted text is the name the tree knows;
 * values stored under another text are not found.
 */
#pragma once

#include "core/NamedIdentifier.h"

#include <juce_core/juce_core.h>

/** The property names of the harp tool's state tree. */
namespace cvn::ids
{
inline constexpr utils::NamedIdentifier<"pedaling"> pedaling {};
inline constexpr utils::NamedIdentifier<"spell"> spell {};
inline constexpr utils::NamedIdentifier<"writeGlissWord"> writeGlissWord {};
inline constexpr utils::NamedIdentifier<"beams"> beams {};
inline constexpr utils::NamedIdentifier<"slur"> slur {};
inline constexpr utils::NamedIdentifier<"lineType"> lineType {};
inline constexpr utils::NamedIdentifier<"writePlayback"> writePlayback {};
inline constexpr utils::NamedIdentifier<"noSpellKeepNoteHead"> noSpellKeepNoteHead {};
inline constexpr utils::NamedIdentifier<"nonWrittenAddBeams"> nonWrittenAddBeams {};
} // namespace cvn::ids
