#pragma once

#include "products/lmv/model/IStaff.h"
#include "products/lmv/model/MuteMode.h"
#include "products/lmv/model/Score.h"
#include "products/lmv/model/Staff.h"

/** The short texts and small objects that requests to the main product's host plug-in carry. */
namespace lmv
{
/** "<staff id>;T|F;<ids of all staff tracks, comma-joined>". */
juce::String encodeStaffSoloPayload (const IStaff& staff, bool solo, const Score& score);
/** "<staff id>,M|H|N"; nothing after the comma for an unknown mode. */
juce::String encodeStaffMutePayload (const IStaff& staff, MuteMode mode);
/** "staffIndex:<id>|name:<name>|shortName:<short name>". The separators and the escape character
    inside names are sent as %7C ("|"), %3A (":") and %25 ("%"), so a name cannot add or change fields;
    names without them are sent as they are. */
juce::String encodeTrackPropsPayload (const Staff& staff);

/** "<label>;<barId>,<pos>" of "addHitPoint". The label's "%", "|", ":" and ";" are sent as %25, %7C,
    %3A and %3B, as in track names, so a label cannot add fields. */
juce::String encodeAddHitPointPayload (const juce::String& label, Poser position);
/** "<id>;<label>;" of "editHitPoint", then "<barId>,<pos>" only with a new position; the label
    escaped as for "addHitPoint". */
juce::String encodeEditHitPointPayload (int id, const juce::String& label, std::optional<Poser> position);

/** {"dataStr": "", "includeTempoCurve"} of the score request. */
juce::var encodeRetrieveScoreArgs (bool includeTempoCurve);
/** {"refreshStaffNumList": the ids of every staff, "includeTempoCurve"} of undo and redo. */
juce::var encodeUndoRedoArgs (const Score& score, bool includeTempoCurve);
/** {"section": "Lumivar", "payload": the score's metadata}. */
juce::var encodeScoreMetadataArgs (const Score& score);
/** {"entries": [{"staffNum", "payload"}]} with the metadata of every staff numbered from 1. */
juce::var encodeAllStavesMetaDataArgs (const Score& score);

/** "PlayStop", "Rewind", "FastForward", "Play", "Stop", "PlayFrom"; "Unknown" otherwise. */
juce::String transportKindName (int kind);
/** {"transportAction": name} and, with a position, "barId" and "pos". */
juce::var encodeTransportArgs (int kind, std::optional<Poser> position = std::nullopt);
} // namespace lmv
