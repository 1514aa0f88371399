#pragma once

#include "core/NamedIdentifier.h"

#include <juce_core/juce_core.h>

/** The property and node names of the cello chord-diagram tool's state and library trees. */
namespace fnc::ids
{
inline constexpr utils::NamedIdentifier<"fingering"> fingering {};
inline constexpr utils::NamedIdentifier<"diagramSize"> diagramSize {};
inline constexpr utils::NamedIdentifier<"filterLetter"> filterLetter {};
inline constexpr utils::NamedIdentifier<"ITEM_LIST"> itemList {};
inline constexpr utils::NamedIdentifier<"ITEM"> item {};
inline constexpr utils::NamedIdentifier<"storeName"> storeName {};
} // namespace fnc::ids
