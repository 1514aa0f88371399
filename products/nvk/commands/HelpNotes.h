#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace nvk
{
/** One how-to note about a feature of the host program. */
struct HelpNote
{
    const char* id;
    const char* topic;
    const char* keywords;
    const char* ribbon;
    const char* shortcut;
    const char* steps;
    const char* assistantCanDo;
    const char* guideRef;
};

const std::vector<HelpNote>& helpNoteTable();

/** The notes that best match a query, best first, as objects without their keywords. */
juce::var searchHelpNotes (const juce::String& query, int maxCount);
/** The read tool's answer: {"notes"}, with a hint when none matched and an offer when one can be done here. */
juce::var helpSearchResult (const juce::String& query);
} // namespace nvk
