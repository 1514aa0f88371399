#pragma once

#include <juce_core/juce_core.h>

namespace nvk
{
/** The report on the last closed turn that the feedback dialog shows and edits. */
struct FeedbackDraft
{
    juce::String turnId;
    juce::String request;
    juce::String actual;   // what happened, as describeTurnOutcome writes it
    juce::var details;     // a deep copy of the turn's usage-log record; void when there is none
};

/** The draft for a usage-log turn record; empty texts and no details when it is not an object. */
FeedbackDraft makeFeedbackDraft (const juce::var& turnRecord);

/** What happened in a turn, one line per fact: the outcome, each result, and the later marks. */
juce::String describeTurnOutcome (const juce::var& turnRecord);

/** The feedback body: "request", "actual", "expected" (trimmed and cut to their limits),
    "anonymous", and the technical details when asked for and they can be made to fit. */
juce::var makeFeedbackPayload (const FeedbackDraft& draft, const juce::String& expected,
                               bool includeTechnicalDetails, bool anonymous);

/** The texts of the payload, trimmed and cut after a number of characters (code points). */
juce::String feedbackText (const juce::String& text, int maxCharacters);

/** The turn record with its bulkiest members dropped in a fixed order until its JSON fits;
    void when even the rest does not fit. */
juce::var reduceFeedbackDetails (const juce::var& turnRecord);
} // namespace nvk
