#pragma once

#include "hostlink/WebSocketAction.h"
#include "products/music/Interval.h"
#include "products/vrnt/VrnState.h"

namespace vrnt
{
/** The "Apply" request: insert the destination key signature, transpose the passage or play it. */
class VrnActionApply final : public WebSocketAction
{
public:
    enum SubAction
    {
        TransposeMusic = 0,
        InsertSignature = 1,
        Play = 2
    };

    juce::String getMethodName() override { return "Apply"; }

    /** The eight payload keys, always present, every value a text. */
    static juce::var makePayload (SubAction subAction, const VrnState& state);

private:
    /** The interval as the host's degree and type code carry it out: a downward unison becomes
        the upward one that moves the notes the same way. */
    static Interval asHostMove (const Interval& interval);
    static juce::String intervalDestinationName (const VrnState& state, const Interval& interval);
};
} // namespace vrnt
