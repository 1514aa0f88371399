#pragma once

#include "hostlink/WebSocketAction.h"
#include "products/lmv/model/Note.h"

#include <vector>

namespace lmv::actions
{
/** The "noteVel" request: new playback velocities of notes, one record each. */
class NoteVel final : public WebSocketAction
{
public:
    juce::String getMethodName() override { return "noteVel"; }
};

/** A phantom note: staff,bar,C,pos,pitch,dur,F,vel with pos and dur of its identity in the score;
    a score note: staff,bar,W,potNum,index,,T or F,soundVel. Absent numbers read 0. */
juce::String noteVelEntry (const Note& note);
/** The records joined by ";". */
juce::String noteVelText (const std::vector<juce::ValueTree>& notes);
} // namespace lmv::actions
