#pragma once

#include "products/lmv/editor/tracks/TrackHeaderControls.h"

namespace lmv
{
class TrackStyleSvc;

/** The header of an audio track: its colour, name, solo, mute and properties panel. */
class AudioLaneHeader : public juce::Component
{
public:
    AudioLaneHeader (juce::ValueTree track, Score score, ILumivar& lumivar, TrackStyleSvc& styles);

    TrackHeaderControls& getControls() { return controls; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    TrackHeaderControls controls;
    juce::ValueTree track;
    TrackStyleSvc& styles;
};
} // namespace lmv
