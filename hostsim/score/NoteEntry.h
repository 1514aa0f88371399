#pragma once

#include "hostsim/score/SimScore.h"

namespace hostsim
{
/** Entering notes and tuplets into a voice of a bar, with the host's overwrite rule (assumed):
    a note at the position of a chord in the same voice joins it (the chord takes the new
    duration); otherwise the new note-rest replaces what it covers in its voice, cutting short one
    that started earlier. Durations are cut at the bar end. Rests are refilled afterwards. */
class NoteEntry
{
public:
    /** The new note's id, or 0 when the place is outside the bar. */
    static int addNote (SimScore& score, int staffId, int bar, int position, int duration, int voice, SimNote note);
    /** The new tuplet's id, or 0 when it would start outside the bar or overrun it. Its span is
        right * unit ticks, scaled by any tuplet holding it. */
    static int addTuplet (SimScore& score, int staffId, int bar, int position, int voice, int left, int right, int unit);
    /** A note inside a tuplet at an unscaled position (from the tuplet's start) and duration. */
    static int addNoteInTuplet (SimScore& score, int tupletId, int position, int duration, SimNote note);
    /** The tuplet (innermost) holding a span of a voice, 0 when none. */
    static int tupletAt (const std::vector<SimBarObject>& objects, int voice, int start, int end, int exceptId = 0);
    /** Removes sounding note-rests of the voice inside [start, end) and cuts short one reaching in. */
    static void clearSpan (SimScore& score, int staffId, int bar, int voice, int start, int end);
};
} // namespace hostsim
