/*
 * Gives each property name of the host's score JSON a compile-time constant, so readers share one
 * spelling and a mistyped constant fails to compile where a mistyped text would just find nothing.
 * The quoted text is what must match the host's key, and identifiers compare with case; the C++
 * name is free to differ. Being inline, each constant is one object across all sources that
 * include it.
 */
#pragma once

#include "core/NamedIdentifier.h"

#include <juce_core/juce_core.h>

/** The property names of the score JSON the host plug-in sends, read by the score and staff readers. */
namespace lmv::hostkey
{
inline constexpr utils::NamedIdentifier<"soundSet"> soundSet {};
// HostReplyAppliers.cpp declares its own constant with this same key text for edit replies, so a
// change of the key has to be made in both places.
inline constexpr utils::NamedIdentifier<"hitPointList"> hitPointList {};
inline constexpr utils::NamedIdentifier<"barList"> barList {};
inline constexpr utils::NamedIdentifier<"title"> title {};
inline constexpr utils::NamedIdentifier<"fileName"> fileName {};
inline constexpr utils::NamedIdentifier<"lastPoser"> lastPoser {};
// "bar", "barNumber" and "barNum" are three separate keys and cannot stand in for each other:
// looking up the wrong one finds nothing, which the lenient readers turn into 0.
inline constexpr utils::NamedIdentifier<"bar"> bar {};
inline constexpr utils::NamedIdentifier<"pos"> pos {};
inline constexpr utils::NamedIdentifier<"barNumber"> barNumber {};
inline constexpr utils::NamedIdentifier<"externalBarNumber"> externalBarNumber {};
inline constexpr utils::NamedIdentifier<"meter"> meter {};
inline constexpr utils::NamedIdentifier<"length"> length {};
inline constexpr utils::NamedIdentifier<"activeRegion"> activeRegion {};
inline constexpr utils::NamedIdentifier<"barFrom"> barFrom {};
inline constexpr utils::NamedIdentifier<"barTo"> barTo {};
inline constexpr utils::NamedIdentifier<"tempoCurve"> tempoCurve {};
inline constexpr utils::NamedIdentifier<"scoreMetadata"> scoreMetadata {};
inline constexpr utils::NamedIdentifier<"staffList"> staffList {};
inline constexpr utils::NamedIdentifier<"id"> id {};
// A different key from "pos" above.
inline constexpr utils::NamedIdentifier<"position"> position {};
inline constexpr utils::NamedIdentifier<"time"> time {};
inline constexpr utils::NamedIdentifier<"label"> label {};
inline constexpr utils::NamedIdentifier<"header"> header {};
// The staff metadata request in HostPayloads.cpp writes this same key as a literal.
inline constexpr utils::NamedIdentifier<"staffNum"> staffNum {};
// This constant and the next are the two whose C++ names differ from the JSON keys, so search for
// the quoted text when comparing with host data.
inline constexpr utils::NamedIdentifier<"fullInstrumentName"> fullName {};
inline constexpr utils::NamedIdentifier<"shortInstrumentName"> shortName {};
inline constexpr utils::NamedIdentifier<"styleId"> styleId {};
inline constexpr utils::NamedIdentifier<"solo"> solo {};
inline constexpr utils::NamedIdentifier<"muteMode"> muteMode {};
inline constexpr utils::NamedIdentifier<"staffMetadata"> staffMetadata {};
inline constexpr utils::NamedIdentifier<"wingPairList"> wingPairList {};
inline constexpr utils::NamedIdentifier<"staffBarList"> staffBarList {};
inline constexpr utils::NamedIdentifier<"commandNotesWings"> commandNotesWings {};
inline constexpr utils::NamedIdentifier<"controlId"> controlId {};
inline constexpr utils::NamedIdentifier<"leftWing"> leftWing {};
inline constexpr utils::NamedIdentifier<"rightWing"> rightWing {};
inline constexpr utils::NamedIdentifier<"val"> val {};
inline constexpr utils::NamedIdentifier<"ticksDist"> ticksDist {};
inline constexpr utils::NamedIdentifier<"barNum"> barNum {};
inline constexpr utils::NamedIdentifier<"type"> type {};
inline constexpr utils::NamedIdentifier<"potList"> potList {};
inline constexpr utils::NamedIdentifier<"commandList"> commandList {};
inline constexpr utils::NamedIdentifier<"potNum"> potNum {};
inline constexpr utils::NamedIdentifier<"duration"> duration {};
inline constexpr utils::NamedIdentifier<"noteList"> noteList {};
inline constexpr utils::NamedIdentifier<"pitch"> pitch {};
inline constexpr utils::NamedIdentifier<"name"> name {};
// The three "original" keys are distinct from "vel" and "duration"; a reader that wants one must
// not fall back on the other by name alone.
inline constexpr utils::NamedIdentifier<"originalVelocity"> originalVelocity {};
inline constexpr utils::NamedIdentifier<"originalDuration"> originalDuration {};
inline constexpr utils::NamedIdentifier<"originalDeltaSr"> originalDeltaSr {};
inline constexpr utils::NamedIdentifier<"text"> text {};
inline constexpr utils::NamedIdentifier<"vel"> vel {};
} // namespace lmv::hostkey
