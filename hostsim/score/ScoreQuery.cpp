/*
 * Finds what governs a place in the score by walking back from it, bar by bar, until an object of
 * the wanted type turns up. For keys the staff's own hit is weighed against the system staff's.
 * The spelling and meter lookups build on these id lookups and turn the id back into an object. No
 * result is kept, so each call reads the score as it stands.
 */
#include "hostsim/score/ScoreQuery.h"

#include <algorithm>

namespace hostsim
{
namespace
{
/** The latest object of the type on the staff at or before the place. */
const SimBarObject* latest (SimScore& score, int staffId, const juce::String& type, int bar, int position)
{
    const int pos = std::max (0, position);
    for (int b = std::min (bar, score.barCount()); b >= 1; --b)
    {
        auto* objects = score.barObjects (staffId, b);
        if (objects == nullptr)
            return nullptr;
        // Bars are filed by position, voice and id, so the first hit from the back is the latest.
        // The position limit holds in the asked bar only: seen from bar 5, position 0, a clef at
        // bar 4, position 768 still counts.
        for (auto it = objects->rbegin(); it != objects->rend(); ++it)
            if (it->type == type && (b < bar || std::max (0, it->position) <= pos))
                return &*it;
    }
    return nullptr;
}

/** Of two candidates the later one wins; at the same place the staff's own. */
int later (SimScore& score, const SimBarObject* staffOwn, const SimBarObject* system)
{
    if (staffOwn == nullptr || system == nullptr)
        return staffOwn != nullptr ? staffOwn->id : system != nullptr ? system->id : 0;
    const auto a = score.home (staffOwn->id)->bar, b = score.home (system->id)->bar;
    if (a != b)
        return a > b ? staffOwn->id : system->id;
    return std::max (0, staffOwn->position) >= std::max (0, system->position) ? staffOwn->id : system->id;
}
} // namespace

int ScoreQuery::keySignatureAt (SimScore& score, int staffId, int bar, int position)
{
    // For the system staff itself the second lookup already gives the answer.
    auto* own = staffId == score.systemStaff.id ? nullptr : latest (score, staffId, "KeySignature", bar, position);
    return later (score, own, latest (score, score.systemStaff.id, "KeySignature", bar, position));
}

int ScoreQuery::timeSignatureAt (SimScore& score, int bar)
{
    // The bar's length as position lets a signature anywhere in the bar count for the whole bar.
    auto* o = latest (score, score.systemStaff.id, "TimeSignature", bar, score.barLength (bar));
    return o != nullptr ? o->id : 0;
}

int ScoreQuery::clefAt (SimScore& score, int staffId, int bar, int position)
{
    auto* o = latest (score, staffId, "Clef", bar, position);
    return o != nullptr ? o->id : 0;
}

SpelledPitch ScoreQuery::spelledAt (SimScore& score, int staffId, int bar, int position, int midi)
{
    const auto* key = score.object (keySignatureAt (score, staffId, bar, position));
    return key != nullptr ? Spelling::inKey (midi, key->sharps, key->major) : Spelling::inKey (midi, 0, true);
}

std::pair<int, int> ScoreQuery::meterAt (SimScore& score, int bar)
{
    auto* o = score.object (timeSignatureAt (score, bar));
    return o != nullptr ? std::pair { o->numerator, o->denominator } : std::pair { 4, 4 };
}
} // namespace hostsim
