#pragma once

#include <juce_core/juce_core.h>

namespace lmv::sidecar
{
/** The sidecar's JSON files: multi-line, at most 15 decimal places, CRLF, UTF-8 without BOM, the
    whole file replaced at once. */
juce::String toJsonText (const juce::var& object);
bool writeJsonFile (const juce::File& file, const juce::var& object);
/** The file's JSON object; void when the file is missing, too large, not JSON or not an object. */
juce::var readJsonObject (const juce::File& file);

/** A JSON number as an integer: doubles truncated and clamped to the type's range (NaN gives 0),
    texts and other values 0, so hostile numbers convert without undefined behaviour. */
juce::int64 toInt64 (const juce::var& value);
int toInt (const juce::var& value);

/** An object whose properties keep the order they were set in. */
juce::var makeObject();
} // namespace lmv::sidecar
