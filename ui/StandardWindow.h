#pragma once

#include "ui/GadgetCloseButton.h"

/** A plain panel for windows that are not gadgets: flat or raised, with a corner radius, an
    opacity, an optional close button, optional dragging and an optional state tree that
    records its screen position ("x", "y"). */
class StandardWindow : public juce::Component, private juce::ComponentListener
{
public:
    explicit StandardWindow (const juce::String& name);
    ~StandardWindow() override;

    std::function<void()> onClose;

    void setRaised (bool shouldBeRaised);
    void setBackgroundColour (juce::Colour c);
    juce::Colour getBackgroundColour() const { return background; }
    /** Clamped into [0, 1]. */
    void setAlpha (float newAlpha);
    float getAlpha() const { return alpha; }
    /** Not below 0. */
    void setCornerRadius (float radius);
    float getCornerRadius() const { return cornerRadius; }
    void setCloseButtonVisible (bool shouldBeVisible);
    bool isCloseButtonVisible() const { return closeButton.isVisible(); }
    juce::Rectangle<int> getCloseButtonBounds() const { return closeButton.getBounds(); }
    void setDraggable (bool shouldBeDraggable) { draggable = shouldBeDraggable; }
    void setState (juce::ValueTree newState) { state = std::move (newState); }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

    /** The close button's colours, taken from the window's background. */
    class CloseButtonColours : public IGadget
    {
    public:
        explicit CloseButtonColours (StandardWindow& w) : window (w) {}
        juce::Colour getColour() override { return window.background.brighter (0.2f); }
        juce::Colour getShadeColour() override { return window.background.darker (0.4f); }
        juce::ColourGradient getGradient() override;
        void toggleDrawer() override {}
        void closeGadget() override {}

    private:
        StandardWindow& window;
    };

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void updateOpacity();
    void placeCloseButton();

    bool raised = false;
    juce::Colour background { 0xff444444 };
    float alpha = 1.0f, cornerRadius = 0.0f;
    bool draggable = false;
    juce::ComponentDragger dragger;
    juce::ValueTree state;
    CloseButtonColours closeButtonColours { *this };
    GadgetCloseButton closeButton { closeButtonColours };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandardWindow)
};
