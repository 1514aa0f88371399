#pragma once

#include "core/NamedIdentifier.h"

#include <juce_data_structures/juce_data_structures.h>

/** Node types and property names of the maqam signature state tree. */
namespace hvr::ids
{
#define HVR_ID(name) inline constexpr utils::NamedIdentifier<#name> name {};
// Node types.
HVR_ID (HVR_STATE)
HVR_ID (SIGNATURE_LAYOUT)
HVR_ID (SIGNATURE)
HVR_ID (SLOT_LIST)
HVR_ID (SIGNATURE_SLOT)
// Properties.
HVR_ID (applyTarget)
HVR_ID (applyPitchShift)
HVR_ID (DYS)
HVR_ID (sortOrder)
HVR_ID (accidentalType)
HVR_ID (pitchClass)
HVR_ID (width)
HVR_ID (leftMargin)
HVR_ID (diatonicPitch)
#undef HVR_ID
} // namespace hvr::ids
