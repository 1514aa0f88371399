#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace brd
{
/** One selected staff of the walking-bass selection tree (`STAFF`). Its staff bars and the bars
    that hold chords are indexed at construction; notes may change afterwards. */
class BrdStaff
{
public:
    explicit BrdStaff (juce::ValueTree staffTree);

    /** Every `CHORD`, staff bars and chords in list order. */
    std::vector<juce::ValueTree> allChords() const;
    juce::ValueTree findStaffBar (int barNumber) const;
    /** The staff bar, or a detached new one with that number when the staff lacks it. */
    juce::ValueTree staffBarFor (int barNumber) const;
    /** Empties the `NOTE_LIST` of every staff bar. */
    void clearNotes();
    bool hasChordInBar (int barNumber) const;
    /** The chord with the largest position in that staff bar (the host's last of equals, the one
        that takes their beat), or invalid. */
    juce::ValueTree lastChordOfBar (int barNumber) const;

private:
    juce::ValueTree staff;
    juce::ValueTree staffBars;
    std::unordered_map<int, int> staffBarIndexOf;
    std::unordered_set<int> barsWithChords;
};
} // namespace brd
