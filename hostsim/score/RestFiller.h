#pragma once

#include "hostsim/score/ScoreParts.h"

namespace hostsim
{
/** The one rule for rests in a voice of a bar (the kit's note identities count rests, so the rule
    is visible to it; assumed): one rest per gap between note-rests, split only at tuplet edges
    (a rest inside a tuplet belongs to it) and ending at the bar end; voice 1 without notes holds
    one bar rest; other voices without notes hold nothing. */
class RestFiller
{
public:
    struct Rest
    {
        int position, duration, tupletId;
        bool barRest;
    };

    /** The rests the voice should hold, given all objects of the bar. */
    static std::vector<Rest> restsFor (const std::vector<SimBarObject>& barObjects, int voice, int barLength);
};
} // namespace hostsim
