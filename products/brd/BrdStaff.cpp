/*
 * Gives access to one staff's bars, chords and notes in the selection tree. The constructor
 * indexes the staff bars by number and the bars holding chords, and later lookups use those
 * indexes, so bars and chords must stay as they are while the object is in use.
 */
#include "products/brd/BrdStaff.h"

#include "products/brd/BrdIds.h"

namespace brd
{
BrdStaff::BrdStaff (juce::ValueTree staffTree)
    : staff (std::move (staffTree)), staffBars (staff.getChildWithName (ids::STAFF_BAR_LIST))
{
    // For a repeated bar number the first staff bar is the one found.
    for (int i = 0; i < staffBars.getNumChildren(); ++i)
        staffBarIndexOf.emplace ((int) staffBars.getChild (i).getProperty (ids::barNumber), i);
    for (const auto& chord : allChords())
        barsWithChords.insert ((int) chord.getProperty (ids::barId));
}

std::vector<juce::ValueTree> BrdStaff::allChords() const
{
    std::vector<juce::ValueTree> chords;
    for (const auto& staffBar : staffBars)
        for (const auto& chord : staffBar.getChildWithName (ids::CHORD_LIST))
            chords.push_back (chord);
    return chords;
}

juce::ValueTree BrdStaff::findStaffBar (int barNumber) const
{
    const auto found = staffBarIndexOf.find (barNumber);
    return found == staffBarIndexOf.end() ? juce::ValueTree() : staffBars.getChild (found->second);
}

juce::ValueTree BrdStaff::staffBarFor (int barNumber) const
{
    if (auto found = findStaffBar (barNumber); found.isValid())
        return found;
    // Notes put into this node do not reach the staff, as it is never attached.
    juce::ValueTree detached (ids::STAFF_BAR);
    detached.setProperty (ids::barNumber, barNumber, nullptr);
    return detached;
}

void BrdStaff::clearNotes()
{
    // The copy refers to the same underlying node, so the staff's own notes go; the emptied
    // NOTE_LIST stays.
    for (auto staffBar : staffBars)
        staffBar.getChildWithName (ids::NOTE_LIST).removeAllChildren (nullptr);
}

bool BrdStaff::hasChordInBar (int barNumber) const
{
    return barsWithChords.count (barNumber) > 0;
}

juce::ValueTree BrdStaff::lastChordOfBar (int barNumber) const
{
    // Equal positions replace the earlier find: for 0, 512, 512 the third chord is returned.
    juce::ValueTree last;
    for (const auto& chord : findStaffBar (barNumber).getChildWithName (ids::CHORD_LIST))
        if (! last.isValid() || (int) chord.getProperty (ids::pos) >= (int) last.getProperty (ids::pos))
            last = chord;
    return last;
}
} // namespace brd
