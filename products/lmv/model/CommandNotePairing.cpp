/*
 * Walks the events once in the given order with at most one open note per pitch, so the caller
 * must pass them in time order.
 */
#include "products/lmv/model/CommandNotePairing.h"

#include <map>

namespace lmv
{
std::vector<NotePair> pairCommandNotes (const std::vector<NoteEvent>& events)
{
    std::map<int, NotePair> open;
    std::vector<NotePair> pairs;
    for (const auto& e : events)
    {
        if (e.vel > 0)
        {
            // try_emplace leaves an open note untouched, so the first note-on keeps its position
            // and velocity.
            open.try_emplace (e.pitch, NotePair { e.bar, e.pos, -1, -1, e.pitch, e.vel });
            continue;
        }
        const auto found = open.find (e.pitch);
        if (found == open.end())
            continue;
        auto finished = found->second;
        finished.offBar = e.bar;
        finished.offPos = e.pos;
        pairs.push_back (finished);
        open.erase (found);
    }
    return pairs;
}
} // namespace lmv
