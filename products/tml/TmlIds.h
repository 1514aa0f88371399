/*
 * Gives each property one name that readers, writers and change listeners share, so a listener's
 * comparison cannot drift from the text a setter used.
 */
#pragma once

#include "core/NamedIdentifier.h"

#include <juce_core/juce_core.h>

/** The property names of the flute tool's state and preference trees. */
namespace tml::ids
{
// Changing a text here makes values stored under the old name read as absent.
inline constexpr utils::NamedIdentifier<"fingering"> fingering {};
inline constexpr utils::NamedIdentifier<"fluteType"> fluteType {};
inline constexpr utils::NamedIdentifier<"transposeFluteKey"> transposeFluteKey {};
inline constexpr utils::NamedIdentifier<"transposeIntoNewPart"> transposeIntoNewPart {};
inline constexpr utils::NamedIdentifier<"transposeNewPartPlace"> transposeNewPartPlace {};
inline constexpr utils::NamedIdentifier<"transposeNewPartSize"> transposeNewPartSize {};
inline constexpr utils::NamedIdentifier<"transposeDirection"> transposeDirection {};
// This and userPresetFile belong to the preferences tree; the names above belong to the state
// tree.
inline constexpr utils::NamedIdentifier<"presetMode"> presetMode {};
inline constexpr utils::NamedIdentifier<"userPresetFile"> userPresetFile {};
} // namespace tml::ids
