#pragma once

#include "products/lmv/editor/tracks/PianoRollLane.h"
#include "products/lmv/editor/tracks/TrackViewFactory.h"

#include <memory>

namespace lmv
{
struct AuTabConfig;

/** One row of the lanes canvas: a staff track's piano roll with at most one overlay (automation
    or velocity) over its lower half, or an audio track's audio lane. Every view is built at once
    whatever the track kind, so a track that changes kind only swaps what shows. */
class TrackLane : public juce::Component, private juce::ValueTree::Listener
{
public:
    /** Right margin the overlays leave free for the piano roll's scroll bar. */
    static constexpr int overlayRightMargin = 20;

    TrackLane (juce::ValueTree track, ILumivar& lumivar, LaneContext context, Tool* tool,
               TrackStyleSvc& styles, const TrackViewFactory& views);
    ~TrackLane() override;

    void updateForTrackType();
    void updateOverlayLanes();
    /** True when this staff lane shows the automation tab of that index. */
    bool isAutomationTabShown (int tabIndex) const;

    const juce::ValueTree& getTrackTree() const { return track; }
    bool isAudio() const;
    PianoRollLane& getPianoRollLane() { return pianoRoll; }
    roll::RollPort& getRollPort() { return pianoRoll.getPort(); }
    /** Null when the key editor gave no maker for the view. */
    TrackOverlayView* getAutomationLane() const { return automation.get(); }
    TrackOverlayView* getVelocityLane() const { return velocity.get(); }
    TrackAudioView* getAudioLane() const { return audio.get(); }

    void resized() override;

private:
    void hideOverlay (TrackOverlayView* view);
    void hideOverlays();
    void showOverlay (TrackOverlayView* view);
    /** The automation tab for the staff's "automationLaneControl", if any. */
    const AuTabConfig* findTabForControl (int control) const;
    std::optional<juce::ValueTree> findStaffMetaData() const;

    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override;

    ILumivar& lumivar;
    juce::ValueTree track;
    PianoRollLane pianoRoll;
    std::unique_ptr<TrackOverlayView> automation;
    std::unique_ptr<TrackOverlayView> velocity;
    std::unique_ptr<TrackAudioView> audio;
};
} // namespace lmv
