#pragma once

#include <juce_graphics/juce_graphics.h>

/** What the parts of a gadget panel ask of their frame: colours at paint time and two actions.
    Nothing is deleted through this interface. */
class IGadget
{
public:
    virtual juce::Colour getColour() = 0;
    virtual juce::Colour getShadeColour() = 0;
    virtual juce::ColourGradient getGradient() = 0;
    virtual void toggleDrawer() = 0;
    virtual void closeGadget() = 0;

protected:
    ~IGadget() = default;
};
