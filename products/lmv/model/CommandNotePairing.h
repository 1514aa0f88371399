#pragma once

#include <vector>

namespace lmv
{
/** Pairs note commands of a staff into phantom notes: each note-on opens its pitch (a repeated
    note-on is ignored), the next note-off of that pitch closes it. Pairs come out in note-off order;
    unclosed note-ons and unopened note-offs give nothing. */
struct CommandNotePairing
{
    struct Event
    {
        int bar = 0, pos = 0, pitch = 0, vel = 0;
    };

    struct Pair
    {
        int onBar = 0, onPos = 0, offBar = -1, offPos = -1, pitch = 0, vel = 0;
    };

    static std::vector<Pair> pair (const std::vector<Event>& events);
};
} // namespace lmv
