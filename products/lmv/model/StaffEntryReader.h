#pragma once

#include "products/lmv/model/CommandNotePairing.h"
#include "products/lmv/model/CurveNodeIndex.h"
#include "products/lmv/model/Score.h"
#include "products/lmv/model/Staff.h"

#include <functional>
#include <map>

namespace lmv
{
/** Reads one staff entry of a score frame: header, wing pairs, staff bars with their notes and
    command texts, and the phantom notes paired from the note commands. */
class StaffEntryReader
{
public:
    /** report receives a line for each part of the entry that is skipped as unusable. */
    StaffEntryReader (Score& scoreToFill, bool highResolutionPitchBend, std::function<void (const juce::String&)> report);

    /** Entries without a header object are skipped whole. */
    void read (const juce::var& entry);

private:
    void readHeader (const juce::var& header, Staff& staff);
    void readWingPair (const juce::var& pair, Staff& staff);
    void readStaffBar (const juce::var& staffBar, Staff& staff);
    void readPot (const juce::var& pot, int barNumber, Staff& staff);
    void readCommand (const juce::var& command, int barNumber, Staff& staff);
    void addPhantomNotes (Staff& staff);
    CurveNodeIndex& curveIndex (int controlNum, Staff& staff);

    Score& score;
    bool highResolution;
    std::function<void (const juce::String&)> report;
    std::vector<NoteEvent> noteEvents;
    /** The curves of the staff being read, by controller. */
    std::map<int, CurveNodeIndex> curves;
};
} // namespace lmv
