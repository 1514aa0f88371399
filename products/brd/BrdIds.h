#pragma once

#include "core/NamedIdentifier.h"

#include <juce_data_structures/juce_data_structures.h>

/** Node types and property names of the walking-bass selection tree and state tree. */
namespace brd::ids
{
#define BRD_ID(name) inline constexpr utils::NamedIdentifier<#name> name {};
// Node types.
BRD_ID (SCORE)
BRD_ID (BAR_LIST)
BRD_ID (BAR)
BRD_ID (STAFF_LIST)
BRD_ID (STAFF)
BRD_ID (STAFF_BAR_LIST)
BRD_ID (STAFF_BAR)
BRD_ID (CHORD_LIST)
BRD_ID (CHORD)
BRD_ID (NOTE_LIST)
BRD_ID (NOTE)
BRD_ID (STATE)
// Properties.
BRD_ID (barNumber)
BRD_ID (length)
BRD_ID (staffNum)
BRD_ID (name)
BRD_ID (chromaticBass)
BRD_ID (diatonicBass)
BRD_ID (diatonicRoot)
BRD_ID (chromaticRoot)
BRD_ID (barId)
BRD_ID (pos)
BRD_ID (pitchList)
BRD_ID (suffixList)
BRD_ID (position)
BRD_ID (pitch)
BRD_ID (duration)
BRD_ID (diatonicPitch)
BRD_ID (info)
BRD_ID (jumpToClosestWeight)
BRD_ID (jumpToFifthWeight)
BRD_ID (jumpToOctaveWeight)
BRD_ID (x)
BRD_ID (y)
#undef BRD_ID
} // namespace brd::ids
