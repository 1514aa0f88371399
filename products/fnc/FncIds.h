#pragma once

#include <juce_core/juce_core.h>

/** The property and node names of the cello chord-diagram tool's state and library trees. */
namespace fnc::ids
{
inline const juce::Identifier fingering { "fingering" }, diagramSize { "diagramSize" };
inline const juce::Identifier filterLetter { "filterLetter" }, itemList { "ITEM_LIST" }, item { "ITEM" }, storeName { "storeName" };
} // namespace fnc::ids
