#pragma once

#include <juce_core/juce_core.h>

#include <tuple>
#include <vector>

namespace nvk
{
/** One host instrument type: its display name and its identifier. */
struct InstrumentType
{
    const char* name;
    const char* styleId;
};

const std::vector<InstrumentType>& instrumentTypeTable();

/** The ranking key of a row: bracketed names last, common types first, then shorter names. */
std::tuple<bool, bool, int> instrumentScoreOrder (int rowIndex);
/** The best matches for English words as {"name", "styleId"} objects; incomplete identifiers never match. */
juce::var searchInstrumentTypes (const juce::String& query, int maxCount);
/** The read tool's answer: {"matches"}, with a hint when nothing matched. */
juce::var instrumentSearchResult (const juce::String& query);

/** Whether the host knows the identifier; incomplete identifiers of the table are refused. */
bool isKnownInstrumentType (const juce::String& styleId);
/** The display name of a known identifier, or an empty text. */
juce::String instrumentTypeName (const juce::String& styleId);
} // namespace nvk
