/*
 * Builds and reads the TRACK trees behind the editor's rows. The stored track type picks the
 * branch: an audio track takes its key and name from its own properties, any other track from its
 * STAFF child. Trees are shared handles, so a change made through a returned clip or staff shows
 * in the track itself. Edits pass no undo manager and are not recorded for undo.
 */
#include "products/lmv/model/Track.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
namespace
{
/** Appends a node that may still sit in another tree, taking it out of that tree first. */
void moveInto (juce::ValueTree& parent, juce::ValueTree child)
{
    // JUCE expects a node to leave its old parent before it is added to another. A clip already in
    // this track is taken out as well and ends up last.
    if (auto oldParent = child.getParent(); oldParent.isValid())
        oldParent.removeChild (child, nullptr);
    parent.appendChild (child, nullptr);
}
} // namespace

Track Track::makeStaffTrack (Staff staff)
{
    Track track { juce::ValueTree (sid::TRACK) };
    track.setTrackType (staffTrack);
    moveInto (track.tree, staff.getTree());
    return track;
}

Track Track::makeAudioTrack (const juce::String& name)
{
    Track track { juce::ValueTree (sid::TRACK) };
    track.setTrackType (audioTrack);
    track.tree.setProperty (sid::id, juce::Uuid().toDashedString(), nullptr);
    track.tree.setProperty (sid::name, name, nullptr);
    return track;
}

void Track::setTrackType (TrackKind kind) { tree.setProperty (sid::trackType, trackTypeToString (kind), nullptr); }
TrackKind Track::getTrackType() const { return trackTypeFromString (tree[sid::trackType].toString()); }
bool Track::isAudio() const { return getTrackType() == audioTrack; }

std::optional<Staff> Track::getStaff() const
{
    auto staff = tree.getChildWithName (sid::STAFF);
    if (! staff.isValid())
        return std::nullopt;
    return Staff (staff);
}

// The prefix keeps the two kinds apart even if an audio id and a staff id have the same text.
juce::String Track::getKey() const
{
    if (isAudio())
        return "a:" + tree[sid::id].toString();
    const auto staff = getStaff();
    return staff ? "s:" + juce::String (staff->getId()) : juce::String ("s:?");
}

juce::String Track::getName() const
{
    // "Audio" stands in only when the property is absent; a name set to empty text stays empty.
    if (isAudio())
        return tree.getProperty (sid::name, "Audio").toString();
    const auto staff = getStaff();
    return staff ? staff->getName() : juce::String();
}

juce::ValueTree Track::addClip (const juce::String& mediaId, int startTicks, int lengthTicks,
                                juce::int64 sourceOffsetSamples, juce::int64 sourceLengthSamples, float gain)
{
    juce::ValueTree clip (sid::AUDIO_CLIP);
    clip.setProperty (sid::mediaId, mediaId, nullptr);
    clip.setProperty (sid::startTicks, startTicks, nullptr);
    clip.setProperty (sid::lengthTicks, lengthTicks, nullptr);
    clip.setProperty (sid::sourceOffsetSamples, sourceOffsetSamples, nullptr);
    clip.setProperty (sid::sourceLengthSamples, sourceLengthSamples, nullptr);
    clip.setProperty (sid::gain, (double) gain, nullptr);
    tree.appendChild (clip, nullptr);
    return clip;
}

void Track::appendClip (const juce::ValueTree& clip) { moveInto (tree, clip); }
void Track::removeClip (const juce::ValueTree& clip) { tree.removeChild (clip, nullptr); }

// Walks the live child list, so the visitor must not add or remove children of this track.
void Track::forEachClip (const std::function<void (AudioClip)>& visit) const
{
    for (const auto& child : tree)
        if (child.hasType (sid::AUDIO_CLIP))
            visit (AudioClip (child));
}
} // namespace lmv
