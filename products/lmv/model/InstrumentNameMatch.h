#pragma once

#include <juce_core/juce_core.h>

/** Matching a staff's name against the instrument table's aliases. */
namespace lmv
{
/** Splits at every comma, trims the pieces and drops empty ones. */
juce::StringArray splitAliases (const juce::String& text);

/** True when the text equals the alias ignoring case, or when the alias's words occur in the
    text's words as a contiguous run (words split at spaces and tabs, compared ignoring case). */
bool nameMatchesAlias (const juce::String& alias, const juce::String& text);

/** Drops the words that qualify an instrument rather than name it: "in", "1", "2", a single
    note letter a-g, or a note letter with "#" or "b". "Clarinet in Bb 1" gives "Clarinet". */
juce::String stripInstrumentQualifiers (const juce::String& text);
} // namespace lmv
