#pragma once

#include "products/lmv/model/Note.h"
#include "products/lmv/model/PhantomId.h"

class WebSocketAction;

namespace lmv::actions
{
/** The argument {"dataStr": text} of the note-edit requests. */
void setDataStrParams (WebSocketAction& action, const juce::String& dataStr);

/** staff,bar,pos,pitch,vel,dur of a new phantom note. */
juce::String commandNoteInsertText (const Note& note);
/** A phantom note: staff,bar,C,pos,pitch,dur with pos and dur of its identity in the score;
    a score note: staff,bar,W,potNum,index, and an empty last field. */
juce::String noteEraseEntry (const Note& note);
/** A phantom note moved from its old identity: C,staff,oldBar,oldPos,pitch,oldDur,bar,pos,dur;
    a score note: W,staff,bar,potNum,index,,offset,length with F for a sound edit not in use. */
juce::String noteSoundEntry (const Note& note, const PhantomId& before);
} // namespace lmv::actions
