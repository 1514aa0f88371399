#pragma once

#include "hostsim/score/SimScore.h"

namespace hostsim
{
/** The host's command ids (as run by Sibelius.Execute and Connect "invokeCommands") with their
    effect on the score. Commands with no model in the stand-in (view, spacing, layout, format)
    are known and only logged by the caller. Undo, redo and the transport belong to the session. */
class ScoreCommands
{
public:
    /** Applies the command to the score (null when none is open); false for an unknown id. */
    static bool run (const juce::String& commandId, SimScore* score);
    static bool isKnown (const juce::String& commandId);
};
} // namespace hostsim
