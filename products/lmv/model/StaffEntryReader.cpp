#include "products/lmv/model/StaffEntryReader.h"

#include "products/lmv/model/CommandText.h"
#include "products/lmv/model/HostJson.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/StaffMetadataJson.h"
#include "ui/MidiNames.h"

namespace lmv
{
namespace
{
using namespace hostjson;

namespace key
{
const juce::Identifier header { "header" }, staffNum { "staffNum" }, fullName { "fullInstrumentName" },
    shortName { "shortInstrumentName" }, styleId { "styleId" }, solo { "solo" }, muteMode { "muteMode" },
    staffMetadata { "staffMetadata" }, wingPairList { "wingPairList" }, staffBarList { "staffBarList" },
    commandNotesWings { "commandNotesWings" }, controlId { "controlId" }, leftWing { "leftWing" },
    rightWing { "rightWing" }, val { "val" }, ticksDist { "ticksDist" }, barNum { "barNum" }, pos { "pos" },
    type { "type" }, barNumber { "barNumber" }, potList { "potList" }, commandList { "commandList" },
    potNum { "potNum" }, position { "position" }, duration { "duration" }, noteList { "noteList" },
    pitch { "pitch" }, originalVelocity { "originalVelocity" }, originalDuration { "originalDuration" },
    originalDeltaSr { "originalDeltaSr" }, text { "text" }, bar { "bar" }, vel { "vel" };
}

MuteMode muteModeFromHost (const juce::String& text)
{
    if (text == "M")
        return MuteMode::muted;
    return text == "H" ? MuteMode::halfMuted : MuteMode::notMuted;
}

/** Sets the property and its "use" flag from an optional host value. */
void readSoundValue (juce::ValueTree& note, const juce::var& value, const juce::Identifier& property, const juce::Identifier& useFlag)
{
    const bool present = ! isAbsent (value);
    note.setProperty (property, present ? toInt (value) : 0, nullptr);
    note.setProperty (useFlag, present, nullptr);
}

juce::ValueTree makeWingNode (const juce::var& wing, int nodeType)
{
    juce::ValueTree node (sid::NODE);
    node.setProperty (sid::dist, getInt (wing, key::ticksDist), nullptr)
        .setProperty (sid::barId, getInt (wing, key::barNum), nullptr)
        .setProperty (sid::pos, getInt (wing, key::pos), nullptr)
        .setProperty (sid::val, getInt (wing, key::val), nullptr)
        .setProperty (sid::nodeType, nodeType, nullptr);
    return node;
}

bool hasWing (const juce::var& wing)
{
    return isObject (wing) && getInt (wing, key::val) != -1;
}

int wingNodeType (const juce::var& wing)
{
    const auto type = getText (wing, key::type);
    return type == "R" ? 2 : (type == "J" ? 1 : 0);
}
} // namespace

StaffEntryReader::StaffEntryReader (Score& scoreToFill, bool highResolutionPitchBend,
                                    std::function<void (const juce::String&)> reportSkipped)
    : score (scoreToFill), highResolution (highResolutionPitchBend), report (std::move (reportSkipped))
{
}

void StaffEntryReader::read (const juce::var& entry)
{
    const auto header = entry[key::header];
    if (! isObject (header))
        return;
    Staff staff (score.getOrCreateStaff (getInt (header, key::staffNum)));
    noteEvents.clear();
    staff.clearNotes();
    staff.clearCurves();
    readHeader (header, staff);
    forEachObject (entry[key::wingPairList], [&] (const juce::var& pair) { readWingPair (pair, staff); });
    forEachObject (entry[key::staffBarList], [&] (const juce::var& bar) { readStaffBar (bar, staff); });
    forEachObject (entry[key::commandNotesWings], [&] (const juce::var& e)
    {
        noteEvents.push_back ({ getInt (e, key::bar), getInt (e, key::pos), getInt (e, key::pitch), getInt (e, key::vel) });
    });
    addPhantomNotes (staff);
}

void StaffEntryReader::readHeader (const juce::var& header, Staff& staff)
{
    auto tree = staff.getTree();
    tree.setProperty (sid::name, getText (header, key::fullName), nullptr)
        .setProperty (sid::shortName, getText (header, key::shortName), nullptr)
        .setProperty (sid::instrumentType, getText (header, key::styleId), nullptr);
    staff.setSolo (getBool (header, key::solo));
    staff.setMuteMode (muteModeFromHost (getText (header, key::muteMode)));
    if (const auto metadata = header[key::staffMetadata]; ! isAbsent (metadata))
        readStaffMetadata (metadata, staff);
}

void StaffEntryReader::readWingPair (const juce::var& pair, Staff& staff)
{
    const auto controlText = getText (pair, key::controlId);
    const int code = controlText.isEmpty() ? -1 : (int) ui::parseControllerCode (controlText);
    // A wing replaces the one a previous read left for the same controller.
    staff.removeLeftWingNode (code);
    staff.removeRightWingNode (code);
    if (const auto left = pair[key::leftWing]; hasWing (left))
        staff.setLeftWingNode (code, makeWingNode (left, 0));
    if (const auto right = pair[key::rightWing]; hasWing (right))
        staff.setRightWingNode (code, makeWingNode (right, wingNodeType (right)));
}

void StaffEntryReader::readStaffBar (const juce::var& staffBar, Staff& staff)
{
    const int barNumber = getInt (staffBar, key::barNumber);
    // A bar the bar list lacks has no length or global position, and every later position lookup
    // would go wrong with one made up.
    if (! score.findBar (barNumber).isValid())
    {
        report ("staff " + juce::String (staff.getId()) + " names bar " + juce::String (barNumber)
                + ", which the bar list lacks; its notes and commands are skipped");
        return;
    }
    score.getOrCreateStaffBar (staff.getId(), barNumber).clear();
    forEachObject (staffBar[key::potList], [&] (const juce::var& pot) { readPot (pot, barNumber, staff); });
    forEachObject (staffBar[key::commandList], [&] (const juce::var& command) { readCommand (command, barNumber, staff); });
}

void StaffEntryReader::readPot (const juce::var& pot, int barNumber, Staff& staff)
{
    const int potNum = getInt (pot, key::potNum), position = getInt (pot, key::position), duration = getInt (pot, key::duration);
    int index = 0;
    forEachObject (pot[key::noteList], [&] (const juce::var& noteObject)
    {
        auto note = staff.addNote (barNumber, position, getInt (noteObject, key::pitch), duration, 1).getTree();
        readSoundValue (note, noteObject[key::originalVelocity], sid::soundVel, sid::useSoundVel);
        if (const auto soundDur = noteObject[key::originalDuration]; ! isAbsent (soundDur))
            note.setProperty (sid::useSoundDur, true, nullptr).setProperty (sid::soundDur, toInt (soundDur), nullptr);
        if (const auto hasTuplet = noteObject[sid::hasTuplet]; ! isAbsent (hasTuplet))
            note.setProperty (sid::hasTuplet, toBool (hasTuplet), nullptr);
        for (const auto* id : { &sid::tupletLeftNumber, &sid::tupletRightNumber })
            if (const auto number = noteObject[*id]; ! isAbsent (number))
                note.setProperty (*id, toInt (number), nullptr);
        readSoundValue (note, noteObject[key::originalDeltaSr], sid::soundDelta, sid::useSoundDelta);
        note.setProperty (sid::index, index++, nullptr).setProperty (sid::potNum, potNum, nullptr);
    });
}

void StaffEntryReader::readCommand (const juce::var& command, int barNumber, Staff& staff)
{
    const auto parsed = CommandText::parse (getText (command, key::text), highResolution);
    if (! parsed)
        return;
    const int position = getInt (command, key::position);
    if (parsed->kind == CommandText::Kind::note)
        noteEvents.push_back ({ barNumber, position, parsed->code, parsed->value });
    else
        staff.getCurve (parsed->code).setNode (barNumber, position, parsed->value, parsed->nodeType);
}

void StaffEntryReader::addPhantomNotes (Staff& staff)
{
    for (const auto& pair : pairCommandNotes (noteEvents))
    {
        const int dur = score.ticksBetween ({ pair.offBar, pair.offPos }, { pair.onBar, pair.onPos });
        auto note = staff.addNote (pair.onBar, pair.onPos, pair.pitch, dur, 2).getTree();
        note.setProperty (sid::vel, pair.vel, nullptr);
    }
}
} // namespace lmv
