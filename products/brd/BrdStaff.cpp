#include "products/brd/BrdStaff.h"

#include "products/brd/BrdIds.h"

namespace brd
{
BrdStaff::BrdStaff (juce::ValueTree staffTree) : staff (std::move (staffTree)) {}

juce::ValueTree BrdStaff::staffBars() const
{
    return staff.getChildWithName (ids::STAFF_BAR_LIST);
}

std::vector<juce::ValueTree> BrdStaff::allChords() const
{
    std::vector<juce::ValueTree> chords;
    for (const auto& staffBar : staffBars())
        for (const auto& chord : staffBar.getChildWithName (ids::CHORD_LIST))
            chords.push_back (chord);
    return chords;
}

juce::ValueTree BrdStaff::findStaffBar (int barNumber) const
{
    return staffBars().getChildWithProperty (ids::barNumber, barNumber);
}

juce::ValueTree BrdStaff::staffBarFor (int barNumber) const
{
    if (auto found = findStaffBar (barNumber); found.isValid())
        return found;
    juce::ValueTree detached (ids::STAFF_BAR);
    detached.setProperty (ids::barNumber, barNumber, nullptr);
    return detached;
}

void BrdStaff::clearNotes()
{
    for (auto staffBar : staffBars())
        staffBar.getChildWithName (ids::NOTE_LIST).removeAllChildren (nullptr);
}

bool BrdStaff::hasChordInBar (int barNumber) const
{
    for (const auto& chord : allChords())
        if ((int) chord.getProperty (ids::barId) == barNumber)
            return true;
    return false;
}

juce::ValueTree BrdStaff::lastChordOfBar (int barNumber) const
{
    juce::ValueTree last;
    for (const auto& chord : findStaffBar (barNumber).getChildWithName (ids::CHORD_LIST))
        if (! last.isValid() || (int) chord.getProperty (ids::pos) > (int) last.getProperty (ids::pos))
            last = chord;
    return last;
}
} // namespace brd
