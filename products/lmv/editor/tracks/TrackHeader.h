#pragma once

#include "products/lmv/editor/roll/PianoRollLaneHeader.h"
#include "products/lmv/editor/tracks/AudioLaneHeader.h"
#include "products/lmv/editor/tracks/TrackHeightResizeHandle.h"

namespace lmv
{
class Track;

/** The left end of a track's row. A staff track shows its colour, icon and name, solo and mute,
    and the keyboard of its piano roll along the right edge; an audio track shows its own
    header. Both have the height handle along the bottom. */
class TrackHeader : public juce::Component, private juce::ValueTree::Listener
{
public:
    static constexpr int keyboardWidth = 30;

    TrackHeader (const Track& track, Score score, ILumivar& lumivar, TrackStyleSvc& styles);
    ~TrackHeader() override;

    /** Shows the children of the track's kind, then lays out. */
    void update();
    /** Gives the keyboard strip a keyboard for the row's piano roll; null does nothing. */
    void attachRollPort (roll::IRollPort* port);

    const juce::ValueTree& getTrackTree() const { return track; }
    TrackHeaderControls& getControls() { return controls; }
    AudioLaneHeader& getAudioHeader() { return audioHeader; }
    roll::PianoRollLaneHeader& getRollHeader() { return rollHeader; }
    TrackHeightResizeHandle& getHeightHandle() { return handle; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    bool isAudio() const;
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    TrackHeaderControls controls;
    roll::PianoRollLaneHeader rollHeader;
    AudioLaneHeader audioHeader;
    juce::ValueTree track;
    TrackHeightResizeHandle handle;
    TrackStyleSvc& styles;
};
} // namespace lmv
