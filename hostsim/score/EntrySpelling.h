#pragma once

#include "hostsim/score/SimScore.h"

namespace hostsim
{
/** Notes read without a spelling are spelled as the host spells a note entered without one: by
    the key in force at the note (Spelling::inKey). */
class EntrySpelling
{
public:
    /** The diatonic pitch a note carries until the walk gives it its spelling. */
    static constexpr int unspelled = -1;

    /** Spells every note of the score still marked unspelled, in one walk per staff. */
    static void spellUnspelled (SimScore& score);
};
} // namespace hostsim
