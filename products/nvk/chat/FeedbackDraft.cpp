/*
 * Turns the usage-log record of a turn into a draft to edit, and the edited draft into the JSON
 * body to send. makeFeedbackDraft copies the record and words its outcome through
 * describeTurnOutcome; makeFeedbackPayload then cuts the texts and has reduceFeedbackDetails
 * shrink a further copy. Texts are limited in characters, the details in UTF-8 bytes of their
 * JSON.
 */
#include "products/nvk/chat/FeedbackDraft.h"

#include "products/nvk/commands/JsonLine.h"

namespace nvk
{
namespace
{
constexpr int maxRequestCharacters = 4000;
constexpr int maxActualCharacters = 4000;
constexpr int maxExpectedCharacters = 2000;
constexpr int maxDetailsBytes = 20000;

bool fits (const juce::var& value)
{
    return toJsonLine (value).getNumBytesAsUTF8() <= (size_t) maxDetailsBytes;
}

juce::String firstLine (const juce::String& outcome, const juce::String& detail)
{
    if (outcome == "failed")
        return "Error: " + detail;
    if (outcome == "proposed")
        return "Proposed: " + detail;
    if (outcome == "abandoned")
        return "The request did not finish.";
    return detail;
}
} // namespace

FeedbackDraft makeFeedbackDraft (const juce::var& turnRecord)
{
    FeedbackDraft draft;
    if (! turnRecord.isObject())
        return draft;
    draft.turnId = turnRecord["turnId"].toString();
    draft.request = turnRecord["request"].toString();
    draft.actual = describeTurnOutcome (turnRecord);
    draft.details = turnRecord.clone();
    return draft;
}

juce::String describeTurnOutcome (const juce::var& turnRecord)
{
    juce::StringArray lines;
    lines.add (firstLine (turnRecord["outcome"].toString(), turnRecord["detail"].toString()));
    // Runs before the results are added, so only an empty outcome line is dropped; a result with
    // an empty summary still gives a blank line.
    lines.removeEmptyStrings (false);
    if (auto* results = turnRecord["results"].getArray())
        for (auto& result : *results)
            lines.add ((bool) result["success"] ? result["summary"].toString() : "Failed: " + result["error"].toString());
    if ((bool) turnRecord["cancelled"])
        lines.add ("(cancelled)");
    if ((bool) turnRecord["undone"])
        lines.add ("(undone)");
    return lines.joinIntoString ("\n");
}

juce::String feedbackText (const juce::String& text, int maxCharacters)
{
    // Trims before cutting, so leading spaces don't use up the limit.
    return text.trim().substring (0, maxCharacters);
}

juce::var reduceFeedbackDetails (const juce::var& turnRecord)
{
    auto details = turnRecord.clone();
    for (const auto* name : { "readSteps", "attempts", "results", "context" })
    {
        // Tested before each removal, so no more goes than needed: a record of 26000 bytes with
        // 8000 in "readSteps" loses that member alone.
        if (fits (details))
            return details;
        // Needs an object, as getDynamicObject() is null for plain values; makeFeedbackPayload
        // checks this before calling.
        details.getDynamicObject()->removeProperty (name);
    }
    return fits (details) ? details : juce::var();
}

juce::var makeFeedbackPayload (const FeedbackDraft& draft, const juce::String& expected, bool includeTechnicalDetails, bool anonymous)
{
    auto* payload = new juce::DynamicObject();
    // Takes a reference at once, so the object stays alive while the raw pointer fills it.
    const juce::var holder (payload);
    payload->setProperty ("request", feedbackText (draft.request, maxRequestCharacters));
    payload->setProperty ("actual", feedbackText (draft.actual, maxActualCharacters));
    payload->setProperty ("expected", feedbackText (expected, maxExpectedCharacters));
    payload->setProperty ("anonymous", anonymous);
    if (includeTechnicalDetails && draft.details.isObject())
        if (const auto details = reduceFeedbackDetails (draft.details); details.isObject())
            payload->setProperty ("details", details);
    return holder;
}
} // namespace nvk
