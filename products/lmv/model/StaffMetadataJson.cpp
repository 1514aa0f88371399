/*
 * Converts a staff's lane settings and track-style overrides to a compact JSON text and back.
 * Writing skips what is at its default, uses the short keys and escapes the text for the score.
 * Reading undoes the escaping, accepts either key form and merges: a setting the payload leaves
 * out keeps its stored value. Colours, lane modes and height modes pass through a parse and a
 * print in both directions, so each is stored and written in one form.
 */
#include "products/lmv/model/StaffMetadataJson.h"

#include "products/lmv/model/HostJson.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/ShowLaneMode.h"
#include "products/lmv/state/EditorValueTexts.h"

#include <juce_graphics/juce_graphics.h>

namespace lmv
{
namespace
{
using namespace hostjson;

// The two spellings of one setting: the writer uses shortKey, and pick tries it before longKey.
struct Key
{
    juce::Identifier shortKey, longKey;
};

const Key schemaKey { "sv", "schemaVersion" }, showLaneKey { "shl", "showLane" }, laneControlKey { "alc", "automationLaneControl" },
    heightModeKey { "kehm", "keyEditorHeightMode" }, fixedHeightKey { "kefh", "keyEditorFixedHeight" },
    trackStyleKey { "ts", "trackStyle" }, colourKey { "bgc", "backgroundColor" }, initialsKey { "ini", "initials" },
    iconKey { "ico", "iconId" };

/** The payload lives in a score text, where a backslash starts a formatting code: "%" and "\\" are
    written as "%25" and "%5C" so the text reads back as written. */
juce::String escapeForScoreText (const juce::String& json)
{
    // The percent sign must go first, or the one in a fresh "%5C" would be escaped again. For
    // example, a\b% becomes a%5Cb%25.
    return json.replace ("%", "%25").replace ("\\", "%5C");
}

// Decodes in one pass from left to right, so decoded output is not decoded again: "%255C" gives
// "%5C", not a backslash. Two replace calls in the wrong order would get this wrong.
juce::String unescapeFromScoreText (const juce::String& text)
{
    juce::String result;
    int from = 0;
    for (int at = text.indexOfChar ('%'); at >= 0; at = text.indexOfChar (from, '%'))
    {
        const auto code = text.substring (at, at + 3);
        const char* decoded = code == "%25" ? "%" : code.equalsIgnoreCase ("%5C") ? "\\" : nullptr;
        // A percent sign that starts no known code is copied as it stands, and the scan goes on
        // just behind it.
        result << text.substring (from, decoded != nullptr ? at : at + 1) << (decoded != nullptr ? decoded : "");
        from = decoded != nullptr ? at + 3 : at + 1;
    }
    return result + text.substring (from);
}

/** The short key's value when present, else the long key's. */
juce::var pick (const juce::var& object, const Key& key)
{
    const auto value = object[key.shortKey];
    return isAbsent (value) ? object[key.longKey] : value;
}

// Parsing and printing bring equal colours to one spelling: "FF112233" becomes "ff112233".
juce::String canonicalColour (const juce::String& text) { return juce::Colour::fromString (text).toString(); }
juce::String canonicalLane (const juce::String& text) { return showLaneModeToString (showLaneModeFromString (text)); }
juce::String canonicalHeightMode (const juce::String& text) { return heightModeToString (heightModeFromString (text)); }

// Compares the parsed modes rather than their texts, so two spellings of one mode count alike. A
// missing number counts as 0.
bool isAllDefault (const juce::ValueTree& meta)
{
    return showLaneModeFromString (meta[sid::showLane].toString()) == 0
        && (int) meta.getProperty (sid::automationLaneControl, 0) == 0
        && heightModeFromString (meta[sid::keyEditorHeightMode].toString()) == heightModeAutoFit
        && (int) meta.getProperty (sid::keyEditorFixedHeight, 0) == 0;
}

// An absent value leaves the stored property untouched. A null canonical stores the text as
// received.
void readText (juce::ValueTree tree, const juce::Identifier& id, const juce::var& value, juce::String (*canonical) (const juce::String&))
{
    if (! isAbsent (value))
        tree.setProperty (id, canonical != nullptr ? canonical (toText (value)) : toText (value), nullptr);
}

void readInt (juce::ValueTree tree, const juce::Identifier& id, const juce::var& value)
{
    if (! isAbsent (value))
        tree.setProperty (id, toInt (value), nullptr);
}
} // namespace

juce::var writeTrackStyleJson (const Staff& staff)
{
    const auto meta = staff.findMetaData();
    const auto overrides = meta ? meta->getChildWithName (sid::TRACK_STYLE_OVERRIDES) : juce::ValueTree();
    auto* style = new juce::DynamicObject();
    // The var takes shared ownership of the object, so it is also freed on the path that returns
    // void.
    juce::var result (style);
    if (overrides.hasProperty (sid::backgroundColor))
        style->setProperty (colourKey.shortKey, canonicalColour (overrides[sid::backgroundColor].toString()));
    if (overrides.hasProperty (sid::initials))
        style->setProperty (initialsKey.shortKey, overrides[sid::initials].toString());
    if (overrides.hasProperty (sid::iconId))
        style->setProperty (iconKey.shortKey, overrides[sid::iconId].toString());
    // Void instead of an empty object lets writeStaffMetadata test for a missing style and leave
    // the key out.
    return style->getProperties().isEmpty() ? juce::var() : result;
}

juce::String writeStaffMetadata (Staff staff)
{
    const auto meta = staff.getMetaData();
    const auto style = writeTrackStyleJson (staff);
    const bool allDefault = isAllDefault (meta);
    if (allDefault && style.isVoid())
        return {};

    auto* payload = new juce::DynamicObject();
    juce::var result (payload);
    // The reader refuses a payload without this key, though it checks only that the key is there,
    // not its number.
    payload->setProperty (schemaKey.shortKey, 3);
    // Lane settings are written as a group: if one of them differs from its default, the lane mode
    // and lane control both appear. The height mode is added only when fixed, the height only when
    // not 0. A staff with just an icon override gets "sv" and "ts" alone.
    if (! allDefault)
    {
        payload->setProperty (showLaneKey.shortKey, canonicalLane (meta[sid::showLane].toString()));
        payload->setProperty (laneControlKey.shortKey, (int) meta.getProperty (sid::automationLaneControl, 0));
        if (heightModeFromString (meta[sid::keyEditorHeightMode].toString()) == heightModeFixed)
            payload->setProperty (heightModeKey.shortKey, heightModeToString (heightModeFixed));
        if (const int height = meta.getProperty (sid::keyEditorFixedHeight, 0); height != 0)
            payload->setProperty (fixedHeightKey.shortKey, height);
    }
    if (! style.isVoid())
        payload->setProperty (trackStyleKey.shortKey, style);
    // The arguments after the value ask for a single line and at most 15 decimal places.
    return escapeForScoreText (juce::JSON::toString (result, true, 15));
}

bool readStaffMetadata (const juce::var& payload, Staff staff)
{
    // Only text was escaped by the writer; a payload that is already an object is used as it is.
    const auto object = objectFromTextOrObject (payload.isString() ? juce::var (unescapeFromScoreText (payload.toString())) : payload);
    if (! isObject (object) || isAbsent (pick (object, schemaKey)))
        return false;
    // The settings are fetched only after the checks above, so a refused payload leaves the staff
    // unchanged.
    auto meta = staff.getMetaData();
    readText (meta, sid::showLane, pick (object, showLaneKey), canonicalLane);
    readInt (meta, sid::automationLaneControl, pick (object, laneControlKey));
    readText (meta, sid::keyEditorHeightMode, pick (object, heightModeKey), canonicalHeightMode);
    readInt (meta, sid::keyEditorFixedHeight, pick (object, fixedHeightKey));
    if (const auto style = pick (object, trackStyleKey); isObject (style))
        readTrackStyleJson (style, staff);
    return true;
}

// Merges into the overrides already stored; keys missing from the style keep their old values. The
// overrides child is created even if the style names none of the three.
void readTrackStyleJson (const juce::var& style, Staff staff)
{
    auto overrides = staff.getMetaData().getOrCreateChildWithName (sid::TRACK_STYLE_OVERRIDES, nullptr);
    readText (overrides, sid::backgroundColor, pick (style, colourKey), canonicalColour);
    readText (overrides, sid::initials, pick (style, initialsKey), nullptr);
    readText (overrides, sid::iconId, pick (style, iconKey), nullptr);
}
} // namespace lmv
