#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
/** A mouse tool installed on canvases of one kind; the hit record's type is that kind's. */
class Tool
{
public:
    virtual void mouseDown (const juce::MouseEvent& e, void* hit) = 0;
    virtual void mouseDrag (const juce::MouseEvent& e) = 0;
    virtual void mouseUp (const juce::MouseEvent& e) = 0;
    virtual void noOp() {}
    virtual ~Tool() = default;
};
} // namespace lmv
