#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace lmv
{
/** The track's name on a translucent band that lightens under the mouse; a press opens the
    track's properties panel. */
class TrackNameLabel : public juce::Component
{
public:
    explicit TrackNameLabel (juce::ValueTree track);

    std::function<void()> onClick;

    bool isHovered() const { return hovered; }

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    juce::ValueTree track;
    bool hovered = false;
};
} // namespace lmv
