/*
 * Translates an audio track between its value tree and the JSON object of its file. Writing lists
 * the track's own clips first and then the foreign entries kept from an earlier read. Reading
 * replaces the clips and sets aside each entry it does not recognise, so that the next write puts
 * it back.
 */
#include "products/lmv/audio/media/TrackIo.h"

#include "products/lmv/audio/media/SafePaths.h"
#include "products/lmv/audio/media/SidecarJson.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv::sidecar
{
namespace
{
juce::var clipObject (const juce::ValueTree& clip)
{
    auto object = makeObject();
    auto* o = object.getDynamicObject();
    o->setProperty ("mediaId", clip[sid::mediaId].toString());
    o->setProperty ("startTicks", (int) clip.getProperty (sid::startTicks, 0));
    o->setProperty ("lengthTicks", (int) clip.getProperty (sid::lengthTicks, 0));
    o->setProperty ("sourceOffsetSamples", (juce::int64) clip.getProperty (sid::sourceOffsetSamples, 0));
    o->setProperty ("sourceLengthSamples", (juce::int64) clip.getProperty (sid::sourceLengthSamples, 0));
    // Narrowed to float first, because reading narrows too: a gain of 0.1 goes out as about
    // 0.1000000015 and comes back as the same float.
    o->setProperty ("gain", (double) (float) (double) clip.getProperty (sid::gain, 1.0));
    return object;
}

/** False, adding nothing, for a clip the kit did not write. */
bool addClipFrom (Track& track, const juce::var& clip)
{
    // Indexing a var that is not an object yields a void value, so this lookup may come before the
    // isObject test.
    const auto mediaId = clip["mediaId"].toString();
    if (! clip.isObject() || ! safe::isKitId (mediaId))
        return false;
    // A missing gain has to mean 1; converting the void value would give 0 and silence the clip.
    const auto gain = clip.hasProperty ("gain") ? (float) (double) clip["gain"] : 1.0f;
    track.addClip (mediaId, toInt (clip["startTicks"]), toInt (clip["lengthTicks"]),
                   toInt64 (clip["sourceOffsetSamples"]), toInt64 (clip["sourceLengthSamples"]), gain);
    return true;
}
} // namespace

juce::var TrackIo::toJson (const Track& track)
{
    const auto& tree = track.getTree();
    juce::Array<juce::var> clips;
    track.forEachClip ([&clips] (AudioClip clip) { clips.add (clipObject (clip.getTree())); });
    appendKeptEntries (tree, clips);
    auto object = makeObject();
    auto* o = object.getDynamicObject();
    o->setProperty ("schemaVersion", 1);
    o->setProperty ("trackId", tree[sid::id].toString());
    o->setProperty ("mute", (bool) tree.getProperty (sid::mute, false));
    o->setProperty ("solo", (bool) tree.getProperty (sid::solo, false));
    o->setProperty ("fixedHeight", (int) tree.getProperty (sid::fixedHeight, 0));
    o->setProperty ("clips", clips);
    return object;
}

juce::String TrackIo::encode (const Track& track) { return toJsonText (toJson (track)); }

bool TrackIo::decode (const juce::File& file, Track& track)
{
    // Each refusal comes before the first write to the tree, which is what leaves the track
    // unchanged on false.
    if (! file.existsAsFile() || ! track.isAudio())
        return false;
    const auto json = readJsonObject (file);
    if (! json.isObject())
        return false;
    auto& tree = track.getTree();
    if (json.hasProperty ("mute"))
        tree.setProperty (sid::mute, (bool) json["mute"], nullptr);
    if (json.hasProperty ("solo"))
        tree.setProperty (sid::solo, (bool) json["solo"], nullptr);
    if (json.hasProperty ("fixedHeight"))
        tree.setProperty (sid::fixedHeight, toInt (json["fixedHeight"]), nullptr);
    // Runs backwards so that a removal does not shift the children still to be visited. Children
    // of other types stay, and a file without a clips array leaves the track with none.
    for (int i = tree.getNumChildren(); --i >= 0;)
        if (tree.getChild (i).hasType (sid::AUDIO_CLIP))
            tree.removeChild (i, nullptr);
    juce::Array<juce::var> foreign;
    if (const auto* clips = json["clips"].getArray())
        for (const auto& clip : *clips)
            if (! addClipFrom (track, clip))
                foreign.add (clip);
    // Called even when nothing foreign was found, since the empty list clears entries kept from an
    // earlier file.
    keepForeignEntries (tree, foreign);
    return true;
}

bool writeTrackFile (const juce::File& file, const Track& track)
{
    return writeJsonFile (file, TrackIo::toJson (track));
}
} // namespace lmv::sidecar
