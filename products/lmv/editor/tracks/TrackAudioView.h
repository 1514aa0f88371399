#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace lmv
{
/** The audio lane of an audio track, as the tracks area and its piano-roll tool use it. */
class TrackAudioView : public virtual juce::Component
{
public:
    ~TrackAudioView() override = default;

    /** Rubber-band selection of the clips touching the rectangle (local coordinates). */
    virtual void selectClipsInRect (juce::Rectangle<float> area, bool additive) = 0;
    /** Shows the Scissors split line at that x, or hides it. */
    virtual void setSplitLineX (std::optional<float> x) = 0;
};
} // namespace lmv
