/*
 * Answers which instrument type holds at a place of a staff by searching backwards for a change
 * and falling back on what the staff itself stores. Results are values built from a table row or
 * from the staff's fields.
 */
#include "hostsim/score/InstrumentQuery.h"

#include "hostsim/score/InstrumentTypes.h"

namespace hostsim
{
std::optional<SimInstrumentInForce> InstrumentQuery::ofStyle (const juce::String& styleId)
{
    auto* t = InstrumentTypes::find (styleId);
    if (t == nullptr)
        return std::nullopt;
    return SimInstrumentInForce { t->styleId, t->fullName, t->shortName, t->diatonicTransposition, t->chromaticTransposition,
                                  t->category, t->usesKeySignatures };
}

// Walks bars and their objects from back to front, so the first match is the latest change; this
// relies on objects standing in position order. A bar past the score's end starts the search at
// the last bar.
std::optional<SimInstrumentInForce> InstrumentQuery::typeAt (SimScore& score, int staffId, int bar, int pos)
{
    auto* staff = score.staffById (staffId);
    if (staff == nullptr || staffId == score.systemStaff.id)
        return std::nullopt;
    const int place = std::max (0, pos);
    for (int b = std::min (bar, score.barCount()); b >= 1; --b)
    {
        auto& objects = *score.barObjects (staffId, b);
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if (it->type == "InstrumentChange" && (b < bar || std::max (0, it->position) <= place))
                if (auto changed = ofStyle (it->styleId))
                    return changed;
    }
    return initialType (score, staffId);
}

std::optional<SimInstrumentInForce> InstrumentQuery::initialType (SimScore& score, int staffId)
{
    auto* staff = score.staffById (staffId);
    if (staff == nullptr || staffId == score.systemStaff.id)
        return std::nullopt;
    auto known = ofStyle (staff->instrumentStyleId);
    // Names and transposition come from the staff, which may differ from the table's row; only key
    // signature use is taken from the table, with the category deciding for unknown styles.
    return SimInstrumentInForce { staff->instrumentStyleId, staff->fullName, staff->shortName, staff->diatonicTransposition,
                                  staff->chromaticTransposition, staff->category,
                                  known ? known->usesKeySignatures : staff->category != InstrumentTypes::percussionCategory };
}
} // namespace hostsim
