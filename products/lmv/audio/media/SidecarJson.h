#pragma once

#include <juce_data_structures/juce_data_structures.h>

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

/** Entries of a list the kit did not write (ids of another form, not objects) are kept with the
    tree they were read into, as they were, and written back after the kit's own; their ids never
    name a file. An empty list forgets what an earlier read kept. */
void keepForeignEntries (juce::ValueTree tree, const juce::Array<juce::var>& entries);
void appendKeptEntries (const juce::ValueTree& tree, juce::Array<juce::var>& list);
} // namespace lmv::sidecar
