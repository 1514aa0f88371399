#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
/** The strip along the bottom of a track header: dragging it fixes the row's height in steps of
    20 pixels, at least 120. Every step is written to the model at once. */
class TrackHeightResizeHandle : public juce::Component
{
public:
    static constexpr int step = 20;

    explicit TrackHeightResizeHandle (juce::ValueTree track);

    /** The height a drag gives from the row's height at the press and the distance moved. */
    static int heightForDrag (int startHeight, int distance);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

private:
    void writeHeight (int height);

    juce::ValueTree track;
    int startHeight = 0;
    int startScreenY = 0;
};
} // namespace lmv
