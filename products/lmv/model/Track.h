#pragma once

#include "products/lmv/model/AudioClip.h"
#include "products/lmv/model/Staff.h"
#include "products/lmv/model/TrackTypeText.h"

#include <functional>

namespace lmv
{
/** A row of the editor (TRACK): a staff track holding one STAFF, or an audio track holding clips. */
class Track
{
public:
    explicit Track (juce::ValueTree trackTree) : tree (std::move (trackTree)) {}

    /** A new staff track; the staff is moved out of any parent it had. */
    static Track makeStaffTrack (Staff staff);
    /** A new audio track with a fresh random id. */
    static Track makeAudioTrack (const juce::String& name);

    void setTrackType (TrackKind kind);
    TrackKind getTrackType() const;
    bool isAudio() const;

    std::optional<Staff> getStaff() const;
    /** "a:<id>" for audio tracks, "s:<staff id>" for staff tracks, "s:?" without a staff. */
    juce::String getKey() const;
    juce::String getName() const;

    juce::ValueTree addClip (const juce::String& mediaId, int startTicks, int lengthTicks,
                             juce::int64 sourceOffsetSamples, juce::int64 sourceLengthSamples, float gain);
    void appendClip (const juce::ValueTree& clip);
    void removeClip (const juce::ValueTree& clip);
    void forEachClip (const std::function<void (AudioClip)>& visit) const;

    juce::ValueTree& getTree() { return tree; }
    const juce::ValueTree& getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace lmv
