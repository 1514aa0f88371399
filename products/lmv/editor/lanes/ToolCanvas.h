#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
/** A canvas into which the active mouse tool paints the hints of its gesture (rubber band, span). */
class ToolCanvas : public virtual juce::Component
{
public:
    class HintsPainter
    {
    public:
        virtual ~HintsPainter() = default;
        virtual void paintHints (ToolCanvas& canvas, juce::Graphics& g) = 0;
    };

    /** Null clears the painter; the painter is not owned. */
    void setHintsPainter (HintsPainter* painter) { hintsPainter = painter; }
    void paintHints (juce::Graphics& g);

private:
    HintsPainter* hintsPainter = nullptr;
};
} // namespace lmv
