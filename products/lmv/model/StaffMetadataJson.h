#pragma once

#include "products/lmv/model/Staff.h"

/** The per-staff payload the editor keeps inside the score: lane settings and track-style overrides,
    written with short keys; the reader also accepts the long ones. */
namespace lmv
{
/** One-line JSON text, or the empty text for an all-default staff without a track style. */
juce::String writeStaffMetadata (Staff staff);
/** A JSON text or an object; false (nothing changed) without "sv" or "schemaVersion". */
bool readStaffMetadata (const juce::var& payload, Staff staff);
/** The track-style object, or void when the staff has no overrides. */
juce::var writeTrackStyleJson (const Staff& staff);
void readTrackStyleJson (const juce::var& style, Staff staff);
} // namespace lmv
