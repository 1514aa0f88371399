#pragma once

#include "ui/IGadget.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The coloured body of a gadget panel: a 6 px tab on top, a rounded lower part filled with the
    gadget's gradient (or an image) and a grip bar. Products derive their bodies from it. */
class GadgetBody : public juce::Component
{
public:
    explicit GadgetBody (IGadget& gadget);

    /** Called at the very end of painting. */
    std::function<void (juce::Graphics&)> onPaint;

    /** Sets or clears the background image (not owned); it replaces the gradient. */
    void setImage (const juce::Image* newImage) { image = newImage; }

    /** The body below its tab: (0, 6, w, h - 6). */
    juce::Rectangle<float> getInnerArea() const;
    /** The inner area inset by 10 on every side. */
    juce::Rectangle<float> getContentArea() const;

    void paint (juce::Graphics& g) override;

    /** Drawn at the end of painting, before onPaint. */
    virtual void paintOverlay (juce::Graphics&) {}

private:
    const juce::Image* image = nullptr;
    IGadget& gadget;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GadgetBody)
};
