/*
 * Turns one staff entry of host JSON into the notes, curve nodes, wing nodes and staff bars of a
 * Staff in the score. A read drops the staff's old notes and curve nodes, then takes in the
 * header, the wing pairs and the bars in turn. Notes from pots go straight to the staff, while
 * note commands collect in noteEvents and are paired into phantom notes at the end. Other commands
 * become curve nodes through a map of indexes kept for one read. The score's bars must be filled
 * in beforehand, because a staff bar is accepted only if its bar is found there.
 */
#include "products/lmv/model/StaffEntryReader.h"

#include "products/lmv/model/Bar.h"
#include "products/lmv/model/CommandText.h"
#include "products/lmv/model/HostJson.h"
#include "products/lmv/model/HostScoreKeys.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/StaffMetadataJson.h"
#include "ui/MidiNames.h"

namespace lmv
{
namespace
{
using namespace hostjson;

// Any text other than "M" or "H", the empty one included, gives notMuted.
MuteMode muteModeFromHost (const juce::String& text)
{
    if (text == "M")
        return MuteMode::muted;
    return text == "H" ? MuteMode::halfMuted : MuteMode::notMuted;
}

/** Sets the property and its "use" flag from an optional host value. */
void readSoundValue (juce::ValueTree& note, const juce::var& value, const juce::Identifier& property, const juce::Identifier& useFlag)
{
    // Both properties are written either way: a host value of 0 gives 0 with the flag true, an
    // absent one gives 0 with the flag false, so only the flag tells the two apart.
    const bool present = ! isAbsent (value);
    note.setProperty (property, present ? toInt (value) : 0, nullptr);
    note.setProperty (useFlag, present, nullptr);
}

juce::ValueTree makeWingNode (const juce::var& wing, int nodeType)
{
    juce::ValueTree node (sid::NODE);
    node.setProperty (sid::dist, getInt (wing, hostkey::ticksDist), nullptr)
        .setProperty (sid::barId, getInt (wing, hostkey::barNum), nullptr)
        .setProperty (sid::pos, getInt (wing, hostkey::pos), nullptr)
        .setProperty (sid::val, getInt (wing, hostkey::val), nullptr)
        .setProperty (sid::nodeType, nodeType, nullptr);
    return node;
}

// A val of -1 marks a side without a wing, even though the object itself is there.
bool hasWing (const juce::var& wing)
{
    return isObject (wing) && getInt (wing, hostkey::val) != -1;
}

// "R" gives 2, "J" gives 1 and any other text 0, the same number a left wing gets.
int wingNodeType (const juce::var& wing)
{
    const auto type = getText (wing, hostkey::type);
    return type == "R" ? 2 : (type == "J" ? 1 : 0);
}
} // namespace

// The score is held by reference and must outlive the reader.
StaffEntryReader::StaffEntryReader (Score& scoreToFill, bool highResolutionPitchBend,
                                    std::function<void (const juce::String&)> reportSkipped)
    : score (scoreToFill), highResolution (highResolutionPitchBend), report (std::move (reportSkipped))
{
}

void StaffEntryReader::read (const juce::var& entry)
{
    const auto header = entry[hostkey::header];
    if (! isObject (header))
        return;
    Staff staff (score.getOrCreateStaff (getInt (header, hostkey::staffNum)));
    // Both members belong to a single staff. Left over from the previous entry, they would pair
    // that staff's note commands into this one and send curve nodes to that staff's curves.
    noteEvents.clear();
    curves.clear();
    staff.clearNotes();
    staff.clearCurves();
    readHeader (header, staff);
    forEachObject (entry[hostkey::wingPairList], [&] (const juce::var& pair) { readWingPair (pair, staff); });
    forEachObject (entry[hostkey::staffBarList], [&] (const juce::var& bar) { readStaffBar (bar, staff); });
    // These note events come from outside the staff bars and carry their own bar number. They join
    // the list after the bars' events and before the pairing, so that an on and an off from the
    // two sources can meet.
    forEachObject (entry[hostkey::commandNotesWings], [&] (const juce::var& e)
    {
        noteEvents.push_back ({ getInt (e, hostkey::bar), getInt (e, hostkey::pos), getInt (e, hostkey::pitch), getInt (e, hostkey::vel) });
    });
    addPhantomNotes (staff);
}

void StaffEntryReader::readHeader (const juce::var& header, Staff& staff)
{
    // The copy is a handle to the same node, so the properties land in the staff itself.
    auto tree = staff.getTree();
    tree.setProperty (sid::name, getText (header, hostkey::fullName), nullptr)
        .setProperty (sid::shortName, getText (header, hostkey::shortName), nullptr)
        .setProperty (sid::instrumentType, getText (header, hostkey::styleId), nullptr);
    staff.setSolo (getBool (header, hostkey::solo));
    staff.setMuteMode (muteModeFromHost (getText (header, hostkey::muteMode)));
    // Without metadata in the header, the settings already stored for the staff stay as they are.
    if (const auto metadata = header[hostkey::staffMetadata]; ! isAbsent (metadata))
        readStaffMetadata (metadata, staff);
}

void StaffEntryReader::readWingPair (const juce::var& pair, Staff& staff)
{
    const auto controlText = getText (pair, hostkey::controlId);
    // A pair without a controller id is filed under -1.
    const int code = controlText.isEmpty() ? -1 : (int) ui::parseControllerCode (controlText);
    // A wing replaces the one a previous read left for the same controller.
    staff.removeLeftWingNode (code);
    // Both sides are removed before either is looked at, so a pair whose right wing has val -1
    // leaves the controller with no right wing.
    staff.removeRightWingNode (code);
    if (const auto left = pair[hostkey::leftWing]; hasWing (left))
        staff.setLeftWingNode (code, makeWingNode (left, 0));
    if (const auto right = pair[hostkey::rightWing]; hasWing (right))
        staff.setRightWingNode (code, makeWingNode (right, wingNodeType (right)));
}

void StaffEntryReader::readStaffBar (const juce::var& staffBar, Staff& staff)
{
    const int barNumber = getInt (staffBar, hostkey::barNumber);
    // A bar the bar list lacks has no length or global position, and every later position lookup
    // would go wrong with one made up.
    if (! score.findBar (barNumber).isValid())
    {
        report ("staff " + juce::String (staff.getId()) + " names bar " + juce::String (barNumber)
                + ", which the bar list lacks; its notes and commands are skipped");
        return;
    }
    const Bar bar (score.findBar (barNumber));
    // An existing staff bar keeps the length and position it was created with; clearing it drops
    // the children of an earlier read.
    staff.getOrCreateStaffBar (barNumber, bar.getLength(), bar.getGlobalPos()).clear();
    forEachObject (staffBar[hostkey::potList], [&] (const juce::var& pot) { readPot (pot, barNumber, staff); });
    forEachObject (staffBar[hostkey::commandList], [&] (const juce::var& command) { readCommand (command, barNumber, staff); });
}

// The notes of a pot share its position and duration and differ in pitch and sound values. Each
// one is completed as a free tree and appended last, so the score's listeners see it whole.
void StaffEntryReader::readPot (const juce::var& pot, int barNumber, Staff& staff)
{
    const int potNum = getInt (pot, hostkey::potNum), position = getInt (pot, hostkey::position), duration = getInt (pot, hostkey::duration);
    int index = 0;
    forEachObject (pot[hostkey::noteList], [&] (const juce::var& noteObject)
    {
        const auto made = Staff::makeNote (barNumber, position, getInt (noteObject, hostkey::pitch), duration, 1);
        // A second handle to the tree inside made: what is set here is part of the note appended
        // below.
        auto note = made.getTree();
        if (const auto spelling = ui::spelledAlteration (getText (noteObject, hostkey::name), note[sid::pitch]))
            note.setProperty (sid::spelling, *spelling, nullptr);
        readSoundValue (note, noteObject[hostkey::originalVelocity], sid::soundVel, sid::useSoundVel);
        // Unlike the velocity and delta values, the sounding duration and its flag are left off
        // the note altogether when the host sends none.
        if (const auto soundDur = noteObject[hostkey::originalDuration]; ! isAbsent (soundDur))
            note.setProperty (sid::useSoundDur, true, nullptr).setProperty (sid::soundDur, toInt (soundDur), nullptr);
        if (const auto hasTuplet = noteObject[sid::hasTuplet]; ! isAbsent (hasTuplet))
            note.setProperty (sid::hasTuplet, toBool (hasTuplet), nullptr);
        // Each id serves both as the host's key and as the property name.
        for (const auto* id : { &sid::tupletLeftNumber.get(), &sid::tupletRightNumber.get() })
            if (const auto number = noteObject[*id]; ! isAbsent (number))
                note.setProperty (*id, toInt (number), nullptr);
        readSoundValue (note, noteObject[hostkey::originalDeltaSr], sid::soundDelta, sid::useSoundDelta);
        // The index restarts at 0 in each pot, so a chord of three notes gets 0, 1 and 2, all with
        // the same potNum.
        note.setProperty (sid::index, index++, nullptr).setProperty (sid::potNum, potNum, nullptr);
        staff.appendNote (made);
    });
}

// A text that does not parse is dropped without a report. A note command is only recorded here,
// since its duration is unknown until its counterpart has been read; any other command sets a
// curve node at once.
void StaffEntryReader::readCommand (const juce::var& command, int barNumber, Staff& staff)
{
    const auto parsed = CommandText::parse (getText (command, hostkey::text), highResolution);
    if (! parsed)
        return;
    const int position = getInt (command, hostkey::position);
    if (parsed->kind == CommandText::Kind::note)
        noteEvents.push_back ({ barNumber, position, parsed->code, parsed->value });
    else
        curveIndex (parsed->code, staff).setNode (barNumber, position, parsed->value, parsed->nodeType);
}

// Builds the index of a controller's curve on first use and returns the same one for the rest of
// the read. The reference stays valid while further controllers are added, because std::map does
// not move its elements.
CurveNodeIndex& StaffEntryReader::curveIndex (int controlNum, Staff& staff)
{
    if (auto found = curves.find (controlNum); found != curves.end())
        return found->second;
    return curves.emplace (controlNum, CurveNodeIndex (staff.getCurve (controlNum))).first->second;
}

// Runs after all bars and wing events are in, because the on and the off of a pair each have their
// own bar and may lie in different ones.
void StaffEntryReader::addPhantomNotes (Staff& staff)
{
    for (const auto& pair : pairCommandNotes (noteEvents))
    {
        // The off position goes first and the on position second, which makes the result the
        // note's length.
        const int dur = score.ticksBetween ({ pair.offBar, pair.offPos }, { pair.onBar, pair.onPos });
        // Type 2 sets these notes apart from the type 1 notes that readPot makes.
        const auto note = Staff::makeNote (pair.onBar, pair.onPos, pair.pitch, dur, 2);
        juce::ValueTree (note.getTree()).setProperty (sid::vel, pair.vel, nullptr);
        staff.appendNote (note);
    }
}
} // namespace lmv
