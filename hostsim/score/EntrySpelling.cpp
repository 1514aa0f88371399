#include "hostsim/score/EntrySpelling.h"

#include "hostsim/score/Spelling.h"

#include <algorithm>

namespace hostsim
{
namespace
{
/** The latest key signature met so far on one staff (its own, or the system staff's). */
struct LatestKey
{
    const SimBarObject* key = nullptr;
    int bar = 0, position = 0;

    /** Takes the keys of `objects` (in position order) that stand at or before `upTo`. */
    void advance (const std::vector<SimBarObject>* objects, size_t& next, int bar, int upTo)
    {
        for (; objects != nullptr && next < objects->size() && std::max (0, (*objects)[next].position) <= upTo; ++next)
            if ((*objects)[next].type == "KeySignature")
                *this = { &(*objects)[next], bar, std::max (0, (*objects)[next].position) };
    }
};

/** Of the staff's own key and the system's the later is in force; at one place the staff's own. */
const SimBarObject* inForce (const LatestKey& own, const LatestKey& system)
{
    if (own.key == nullptr || system.key == nullptr)
        return own.key != nullptr ? own.key : system.key;
    return std::pair { own.bar, own.position } >= std::pair { system.bar, system.position } ? own.key : system.key;
}

void spellStaff (SimScore& score, int staffId)
{
    LatestKey own, system;
    for (int bar = 1; bar <= score.barCount(); ++bar)
    {
        auto* objects = score.barObjects (staffId, bar);
        const auto* systemObjects = score.barObjects (score.systemStaff.id, bar);
        if (objects == nullptr)
            return;
        size_t nextOwn = 0, nextSystem = 0;
        for (auto& o : *objects)
        {
            own.advance (objects, nextOwn, bar, std::max (0, o.position));
            system.advance (systemObjects, nextSystem, bar, std::max (0, o.position));
            const auto* key = inForce (own, system);
            for (auto& n : o.notes)
                if (n.diatonicPitch == EntrySpelling::unspelled)
                    n.diatonicPitch = Spelling::inKey (n.pitch, key != nullptr ? key->sharps : 0, key == nullptr || key->major).diatonic;
        }
    }
}
} // namespace

void EntrySpelling::spellUnspelled (SimScore& score)
{
    for (auto& staff : score.staves)
        spellStaff (score, staff.id);
}
} // namespace hostsim
