#pragma once

#include "ui/GadgetBody.h"
#include "ui/GadgetCloseButton.h"
#include "ui/GadgetDrawerViewPort.h"
#include "ui/GadgetHead.h"
#include "ui/GadgetState.h"

#include <optional>

/** The floating panel frame of the products: body, optional head, close button, optional drawer,
    soft shadows. Dragged by any of its surfaces; can fill its monitor and come back; keeps its
    screen position in the product's state. Products derive from it and lay out their controls
    in layoutContent. */
class Gadget2 : public juce::Component, public IGadget
{
public:
    explicit Gadget2 (GadgetState state);
    ~Gadget2() override;

    /** Called by the close button. */
    std::function<void()> onClose;

    // IGadget
    juce::Colour getColour() override { return colour; }
    juce::Colour getShadeColour() override { return shadeColour; }
    juce::ColourGradient getGradient() override;
    void toggleDrawer() override;
    void closeGadget() override {}

    void setColours (juce::Colour newColour, juce::Colour newShade);
    void setHeadColour (std::optional<juce::Colour> headColour) { head.setSolidColour (headColour); }
    void setFrameColour (juce::Colour c) { frameColour = c; }
    juce::Colour getFrameColour() const { return frameColour; }

    void setBodyWidth (int width);
    void setBodyHeight (int height);
    void setHeadVisible (bool shouldBeVisible);
    bool isHeadVisible() const { return headVisible; }

    /** (margin + body width, body height + margin + top), top being 70 with a head, 20 without. */
    std::pair<int, int> getGadgetSize() const;
    juce::Rectangle<int> getBodyBounds() const { return body.getBounds(); }
    juce::Rectangle<int> getHeadBounds() const { return head.getBounds(); }
    /** The body's content area in frame coordinates. */
    juce::Rectangle<float> getBodyInnerArea() const;
    /** The head's bounds less 5 on every side. */
    juce::Rectangle<float> getContentArea() const;
    juce::Rectangle<int> getCloseButtonBounds() const { return closeButton.getBounds(); }

    /** Draws a title right-aligned at the top of the body's content area (for paintOverlay). */
    void drawTitle (juce::Graphics& g, const juce::String& text);
    /** Draws 2 px bars in the frame colour around the body's content area; a non-zero title gap
        leaves 84 px open in the middle of the top bar. */
    void drawFrame (juce::Graphics& g, float titleGap);

    void setDrawerEnabled (bool enabled);
    /** Replaces the drawer (null content removes it); side 0 left of the body, 1 right; width -1 means 200. */
    void setDrawer (juce::Component* content, int side, int width);
    bool isDrawerOpen() const;
    juce::Component* getDrawerContent() const;
    /** Slides an open drawer closed and takes it off the screen, then runs then. */
    void concealDrawer (std::function<void()> then);
    /** The drawer's window (null without a drawer). */
    GadgetDrawerViewPort* getDrawerViewPort() const { return drawerViewPort.get(); }

    void maximise();
    void restoreSize();
    void toggleMaximised();
    /** The frame's size is within 2 px of its monitor's user area in both directions. */
    bool isMaximised() const;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void moved() override;

    virtual void paintBody (juce::Graphics&) {}
    virtual void paintOverlay (juce::Graphics&) {}
    virtual void layoutContent() {}
    virtual void paintBackground (juce::Graphics&) {}
    virtual void mousePressed (const juce::MouseEvent&) {}
    virtual void positionChanged() {}

    static constexpr int defaultBodyWidth = 200, defaultBodyHeight = 206, margin = 10;
    static constexpr int headHeight = 70, topWithHead = 70, topWithoutHead = 20;

protected:
    GadgetBody body { *this };
    GadgetHead head { *this };

private:
    int top() const { return headVisible ? topWithHead : topWithoutHead; }
    void updateSize();
    void writeState (const juce::Identifier& property, const juce::var& value);
    std::optional<juce::Rectangle<int>> monitorArea() const;
    juce::Rectangle<int> drawerBoundsOnScreen() const;

    bool headVisible = false;
    int bodyWidth = defaultBodyWidth, bodyHeight = defaultBodyHeight;
    juce::ComponentDragger dragger;
    juce::Colour colour { 0xff999999 }, shadeColour { juce::Colour (0xff999999).darker (0.7f) }, frameColour { 0xfffefefe };
    GadgetCloseButton closeButton { *this };
    GadgetState state;
    std::unique_ptr<GadgetDrawerViewPort> drawerViewPort;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Gadget2)
};
