#pragma once

#include "products/lmv/model/Score.h"

/** The score-level payload the editor keeps inside the score: key-editor view settings, audio tracks
    and (read only) media items. */
namespace lmv
{
/** One-line JSON text; fills the key-editor defaults in the tree first. */
juce::String writeScoreMetadata (Score score);
/** A JSON text or an object; false (nothing changed) without "schemaVersion" or a "keyEditor" object. */
bool readScoreMetadata (const juce::var& payload, Score& score);
} // namespace lmv
