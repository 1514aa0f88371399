/*
 * Builds the arguments of host requests, either as delimited texts or as JSON objects. The text
 * encoders escape names and labels before joining them to ids and positions, so the fixed
 * separators keep their meaning. The object encoders collect values from the score and its staves
 * and return them as a var that owns the object. Nothing here sends a request or changes the
 * score.
 */
#include "products/lmv/model/HostPayloads.h"

#include "core/JsonObject.h"
#include "products/lmv/model/ScoreMetadataJson.h"
#include "products/lmv/model/StaffMetadataJson.h"

#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/Track.h"

namespace lmv
{
namespace
{
/** "%" and each of the separators as "%" and two hex digits, so a text cannot add or split fields. */
juce::String escapeField (const juce::String& text, const juce::String& separators)
{
    // The percent sign goes first, because the later replacements bring in percent signs of their
    // own. "a:b" becomes "a%3Ab"; with the order reversed it would end as "a%253Ab".
    auto escaped = text.replace ("%", "%25");
    for (const auto c : separators)
        escaped = escaped.replace (juce::String::charToString (c), "%" + juce::String::toHexString ((int) c).toUpperCase());
    return escaped;
}

juce::String escapeTrackProp (const juce::String& text) { return escapeField (text, "|:"); }
// Labels also escape ";", which separates the fields of the hit point payloads but not those of
// the track properties.
juce::String escapeHitPointLabel (const juce::String& label) { return escapeField (label, "|:;"); }
} // namespace

juce::String encodeStaffSoloPayload (const IStaff& staff, bool solo, const Score& score)
{
    juce::StringArray ids;
    // Every staff of the score is listed, whichever one is soloed: soloing staff 2 of staves 1 to
    // 3 gives "2;T;1,2,3".
    for (const auto& member : score.getStaves())
        ids.add (juce::String (member.getId()));
    return juce::String (staff.getId()) + ";" + (solo ? "T" : "F") + ";" + ids.joinIntoString (",");
}

juce::String encodeStaffMutePayload (const IStaff& staff, MuteMode mode)
{
    // The letters are indexed by the numeric value of MuteMode, so their order must follow the
    // enum: 0 gives M, 1 gives H and 2 gives N.
    static const char* const letters[] = { "M", "H", "N" };
    const auto i = (int) mode;
    // The range check keeps an unknown mode from reading outside the array; staff 4 then gives
    // "4,".
    return juce::String (staff.getId()) + "," + (juce::isPositiveAndBelow (i, 3) ? letters[i] : "");
}

juce::String encodeTrackPropsPayload (const Staff& staff)
{
    auto* props = new juce::DynamicObject();
    // The var takes a counted reference to the new object, which frees it when the function
    // returns.
    juce::var holder (props);
    props->setProperty ("staffIndex", staff.getId());
    props->setProperty ("name", staff.getName());
    props->setProperty ("shortName", staff.getShortName());

    juce::StringArray pairs;
    // Pairs come out in the order the properties were set above. Only the values are escaped,
    // since the property names are fixed and hold no separators.
    for (const auto& property : props->getProperties())
        pairs.add (property.name.toString() + ":" + escapeTrackProp (property.value.toString()));
    return pairs.joinIntoString ("|");
}

juce::String encodeAddHitPointPayload (const juce::String& label, Poser position)
{
    return escapeHitPointLabel (label) + ";" + juce::String (position.barId) + "," + juce::String (position.pos);
}

juce::String encodeEditHitPointPayload (int id, const juce::String& label, std::optional<Poser> position)
{
    // The semicolon after the label is written even without a position, so id 7 with the label
    // "Hit" gives "7;Hit;".
    auto text = juce::String (id) + ";" + escapeHitPointLabel (label) + ";";
    if (position)
        text << position->barId << "," << position->pos;
    return text;
}

juce::String transportKindName (int kind)
{
    static const char* const names[] = { "PlayStop", "Rewind", "FastForward", "Play", "Stop", "PlayFrom" };
    // The kind is an index into the names: 3 gives "Play", while -1 and 6 are out of range and
    // give "Unknown".
    return juce::isPositiveAndBelow (kind, 6) ? names[kind] : "Unknown";
}

juce::var encodeTransportArgs (int kind, std::optional<Poser> position)
{
    auto* args = new juce::DynamicObject();
    // Holding the object in a var at once gives it an owner; the same var is returned.
    juce::var holder (args);
    args->setProperty ("transportAction", transportKindName (kind));
    if (position)
    {
        args->setProperty ("barId", position->barId);
        args->setProperty ("pos", position->pos);
    }
    return holder;
}
juce::var encodeRetrieveScoreArgs (bool includeTempoCurve)
{
    return utils::jsonObject ({ { "dataStr", "" }, { "includeTempoCurve", includeTempoCurve } });
}

juce::var encodeUndoRedoArgs (const Score& score, bool includeTempoCurve)
{
    juce::Array<juce::var> staves;
    // The ids go out as JSON numbers in an array, unlike the comma-joined text of the solo
    // payload.
    for (const auto& staff : score.getStaves())
        staves.add (staff.getId());
    return utils::jsonObject ({ { "refreshStaffNumList", staves }, { "includeTempoCurve", includeTempoCurve } });
}

juce::var encodeScoreMetadataArgs (const Score& score)
{
    return utils::jsonObject ({ { "section", "Lumivar" }, { "payload", writeScoreMetadata (score) } });
}

juce::var encodeAllStavesMetaDataArgs (const Score& score)
{
    juce::Array<juce::var> entries;
    // Staves with an id below 1, including the -1 of an absent number, get no entry; if none
    // qualifies, the list is sent empty.
    for (const auto& staff : score.getStaves())
        if (staff.getId() >= 1)
            entries.add (utils::jsonObject ({ { "staffNum", staff.getId() }, { "payload", writeStaffMetadata (staff) } }));
    return utils::jsonObject ({ { "entries", entries } });
}
} // namespace lmv
