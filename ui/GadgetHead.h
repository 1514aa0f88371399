#pragma once

#include "ui/IGadget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** The optional head above a gadget's body: rounded on top, filled with a solid colour, the
    gadget's gradient or an image. */
class GadgetHead : public juce::Component
{
public:
    explicit GadgetHead (IGadget& gadget);

    /** A set colour replaces the gadget gradient. */
    void setSolidColour (std::optional<juce::Colour> colour) { solidColour = colour; }
    /** Sets or clears the image (not owned), stretched over the head. */
    void setImage (const juce::Image* newImage) { image = newImage; }

    void paint (juce::Graphics& g) override;

    /** Drawn at the end of painting. */
    virtual void paintOverlay (juce::Graphics&) {}

private:
    IGadget& gadget;
    std::optional<juce::Colour> solidColour;
    const juce::Image* image = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GadgetHead)
};
