/*
 * Converts the score's editor settings and audio tracks to JSON text and back. Writing takes each
 * value from the tree with a default behind it. Reading checks the payload's shape before it
 * touches the score, then copies over the fields that are present, so a missing field keeps what
 * the tree already holds. Tool and quantize texts, booleans and numbers pass through the same kind
 * of conversion in both directions or on the way in, so the tree holds one form of each. Media
 * items are read but not written.
 */
#include "products/lmv/model/ScoreMetadataJson.h"

#include "core/JsonObject.h"
#include "core/NamedIdentifier.h"
#include "products/lmv/model/HostJson.h"
#include "products/lmv/model/MediaStatus.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/state/EditorValueTexts.h"
#include "products/lmv/state/QuantizeValue.h"
#include "products/lmv/state/ScoreIds.h"

#include <algorithm>
#include <cmath>

namespace lmv
{
namespace
{
using namespace hostjson;

constexpr utils::NamedIdentifier<"schemaVersion"> schemaVersionKey {};
constexpr utils::NamedIdentifier<"keyEditor"> keyEditorKey {};
constexpr utils::NamedIdentifier<"camera"> cameraKey {};
constexpr utils::NamedIdentifier<"snap"> snapKey {};
constexpr utils::NamedIdentifier<"audioTracks"> audioTracksKey {};
constexpr utils::NamedIdentifier<"media"> mediaKey {};

// Parsing the text and printing it again lets only spellings that the parser's own type can print
// into the tree or the payload.
juce::String canonicalTool (const juce::String& text) { return editToolToString (editToolFromString (text)); }
juce::String canonicalQuantize (const juce::String& text) { return QuantizeValue::fromString (text).toString(); }

/** Booleans as they are, integers as true when not 0, anything else true. */
bool payloadBool (const juce::var& value)
{
    if (value.isBool())
        return value;
    if (value.isInt() || value.isInt64())
        return (juce::int64) value != 0;
    return true;
}

juce::var keyEditorObject (ScoreMetaData meta)
{
    // Asking for the state may create it, so writing a payload can change the score tree.
    auto state = meta.getKeyEditorState();
    const auto tree = state.getTree();
    const auto camera = state.getCameraState().getTree();
    const auto snap = state.getSnapSettings();
    // Zoom and scroll values go through float here as in readKeyEditor, so both directions round
    // alike. The default zoom 0.15625 is 5/32 and survives this exactly; 0.1 does not and becomes
    // the nearest float.
    return utils::jsonObject ({
        { sid::openNearMouse, (bool) tree.getProperty (sid::openNearMouse, true) },
        { sid::windowState, tree[sid::windowState].toString() },
        { sid::globalVerticalZoom, (double) (float) tree.getProperty (sid::globalVerticalZoom, 1.0) },
        { sid::activeTool, canonicalTool (tree.getProperty (sid::activeTool, "Pointer").toString()) },
        { cameraKey, utils::jsonObject ({ { sid::zoomX, (double) (float) camera.getProperty (sid::zoomX, 0.15625) },
                                   { sid::scrollX, (double) (float) camera.getProperty (sid::scrollX, 0.0) } }) },
        { snapKey, utils::jsonObject ({ { sid::enabled, (bool) snap.getProperty (sid::enabled, true) },
                                 { sid::quantizeValue, canonicalQuantize (snap.getProperty (sid::quantizeValue, "Sixteenth").toString()) } }) },
    });
}

juce::var audioTrackList (const Score& score)
{
    juce::Array<juce::var> tracks;
    for (const auto& track : score.getTracks())
        if (track.isAudio())
            tracks.add (utils::jsonObject ({ { sid::id, track.getTree()[sid::id].toString() }, { sid::name, track.getName() } }));
    return tracks;
}

// An absent value leaves the property alone, so on a full read the default set by
// resetForAnotherScore remains. The tree is passed by value, but a ValueTree is a handle to shared
// data, so the write reaches the score.
void setIfPresent (juce::ValueTree tree, const juce::Identifier& id, const juce::var& value, const std::function<juce::var (const juce::var&)>& convert)
{
    if (! isAbsent (value))
        tree.setProperty (id, convert (value), nullptr);
}

void readKeyEditor (const juce::var& editor, ScoreMetaData meta)
{
    auto state = meta.getKeyEditorState();
    const auto asFloat = [] (const juce::var& v) { return juce::var ((double) (float) toDouble (v)); };
    auto tree = state.getTree();
    setIfPresent (tree, sid::openNearMouse, editor[sid::openNearMouse], [] (const juce::var& v) { return juce::var (payloadBool (v)); });
    setIfPresent (tree, sid::windowState, editor[sid::windowState], [] (const juce::var& v) { return juce::var (toText (v)); });
    setIfPresent (tree, sid::globalVerticalZoom, editor[sid::globalVerticalZoom], asFloat);
    setIfPresent (tree, sid::activeTool, editor[sid::activeTool], [] (const juce::var& v) { return juce::var (canonicalTool (toText (v))); });
    // Camera and snap are optional groups: one that is missing or not an object is passed over and
    // its settings stay as they are.
    if (const auto camera = editor[cameraKey]; isObject (camera))
    {
        auto cameraTree = state.getCameraState().getTree();
        setIfPresent (cameraTree, sid::zoomX, camera[sid::zoomX], asFloat);
        setIfPresent (cameraTree, sid::scrollX, camera[sid::scrollX], asFloat);
    }
    if (const auto snap = editor[snapKey]; isObject (snap))
    {
        auto snapTree = state.getSnapSettings();
        setIfPresent (snapTree, sid::enabled, snap[sid::enabled], [] (const juce::var& v) { return juce::var (payloadBool (v)); });
        setIfPresent (snapTree, sid::quantizeValue, snap[sid::quantizeValue], [] (const juce::var& v) { return juce::var (canonicalQuantize (toText (v))); });
    }
}

// Whole numbers pass unchanged and doubles lose their fraction, so 2.7 gives 2. Texts, booleans
// and absent values give 0.
juce::int64 toInt64 (const juce::var& v)
{
    if (v.isInt() || v.isInt64())
        return (juce::int64) v;
    if (v.isDouble())
    {
        const double d = v;
        // Casting a double outside the 64-bit range is undefined, so the value is first held
        // within 9.0e18 either way, just inside the limit of about 9.22e18. Infinity and NaN
        // cannot be ordered into that range usefully and become 0.
        return std::isfinite (d) ? (juce::int64) juce::jlimit (-9.0e18, 9.0e18, d) : 0;
    }
    return 0;
}

// Replaces the whole registry instead of merging, so an empty array leaves it empty.
void readMedia (const juce::var& media, ScoreMetaData meta)
{
    auto registry = meta.getMediaRegistry().getTree();
    registry.removeAllChildren (nullptr);
    forEachObject (media, [&registry] (const juce::var& item)
    {
        // The item is filled while it has no parent, so listeners on the registry hear one added
        // child and not eight property changes.
        juce::ValueTree mediaItem (sid::MEDIA_ITEM);
        mediaItem.setProperty (sid::mediaId, getText (item, "mi"), nullptr)
                 .setProperty (sid::location, "external", nullptr)
                 .setProperty (sid::path, getText (item, "p"), nullptr)
                 .setProperty (sid::displayName, getText (item, "dn"), nullptr)
                 .setProperty (sid::sampleRate, getDouble (item, "sr"), nullptr)
                 .setProperty (sid::numChannels, getInt (item, "ch"), nullptr)
                 .setProperty (sid::lengthInSamples, toInt64 (item["len"]), nullptr)
                 .setProperty (sid::status, mediaStatusToString (mediaStatusFromString (getText (item, "st"))), nullptr);
        registry.appendChild (mediaItem, nullptr);
    });
}

// Only audio tracks are compared; a staff track with the same id text does not count as a match.
bool hasAudioTrackWithId (const Score& score, const juce::String& id)
{
    const auto tracks = score.getTracks();
    return std::any_of (tracks.begin(), tracks.end(),
                        [&id] (const Track& track) { return track.isAudio() && track.getTree()[sid::id].toString() == id; });
}

/** Adds the listed audio tracks in front of all other tracks, in the order listed, so that writing
    and reading the payload keeps the user's order. */
void readAudioTracks (const juce::var& tracks, Score& score)
{
    // Counts the tracks really added, which is also the index the next one moves to. With staves
    // S1 and S2 in the list, entries A and B give A, S1, S2 and then A, B, S1, S2. Skipped entries
    // do not advance it.
    int added = 0;
    forEachObject (tracks, [&score, &added] (const juce::var& entry)
    {
        const auto id = getText (entry, sid::id);
        // An id that is already present is skipped, which also covers an id listed twice in one
        // payload. An entry without an id cannot be matched and gets a new track each time.
        if (id.isNotEmpty() && hasAudioTrackWithId (score, id))
            return;
        const auto name = getText (entry, sid::name);
        auto track = score.addAudioTrack (name.isEmpty() ? juce::String ("Audio") : name);
        if (id.isNotEmpty())
            track.setProperty (sid::id, id, nullptr);
        auto list = score.getTrackList();
        list.moveChild (list.indexOf (track), added++, nullptr);
    });
}
} // namespace

juce::String writeScoreMetadata (Score score)
{
    auto payload = utils::jsonObject ({ { schemaVersionKey, 3 }, { keyEditorKey, keyEditorObject (ScoreMetaData (score.getMetaData())) } });
    // The key is left out when the score has no audio tracks, so readers must accept a payload
    // without it.
    if (const auto tracks = audioTrackList (score); tracks.size() > 0)
        payload.getDynamicObject()->setProperty (audioTracksKey, tracks);
    return juce::JSON::toString (payload, true, 15);
}

bool readScoreMetadata (const juce::var& payload, Score& score)
{
    const auto object = objectFromTextOrObject (payload);
    // These checks come before the first write, which is what makes false mean that nothing
    // changed. The schema version only has to be present; its value is not compared.
    if (! isObject (object) || isAbsent (object[schemaVersionKey]) || ! isObject (object[keyEditorKey]))
        return false;
    ScoreMetaData meta (score.getMetaData());
    readKeyEditor (object[keyEditorKey], meta);
    // Without a media array the registry is left as it is, whereas an empty array clears it.
    if (object[mediaKey].isArray())
        readMedia (object[mediaKey], meta);
    readAudioTracks (object[audioTracksKey], score);
    return true;
}
} // namespace lmv
