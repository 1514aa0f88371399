#pragma once

#include <vector>

namespace lmv
{
/** A note command of a staff: a note-on, or a note-off when vel is 0 or below. */
struct NoteEvent
{
    int bar = 0, pos = 0, pitch = 0, vel = 0;
};

/** A note-on and the note-off that closed it; the off position is -1 while open. */
struct NotePair
{
    int onBar = 0, onPos = 0, offBar = -1, offPos = -1, pitch = 0, vel = 0;
};

/** Pairs note commands of a staff into phantom notes: each note-on opens its pitch (a repeated
    note-on is ignored), the next note-off of that pitch closes it. Pairs come out in note-off order;
    unclosed note-ons and unopened note-offs give nothing. */
std::vector<NotePair> pairCommandNotes (const std::vector<NoteEvent>& events);
} // namespace lmv
