#pragma once

#include "ui/GadgetCloseButton.h"
#include "ui/GadgetDrawerViewPort.h"

/** The older fixed-size gadget frame: the product hands over its body and head and gives their
    sizes through the virtual functions; a 30 px band above the body holds the close button, and
    a drawer window slides out to the left. It neither saves its position nor maximises. */
class Gadget : public IGadget, public juce::Component, private juce::ComponentListener
{
public:
    Gadget();
    ~Gadget() override;

    std::function<void()> onClose;

    // IGadget
    juce::Colour getColour() override { return juce::Colour (0xff999999); }
    juce::Colour getShadeColour() override { return getColour().darker (0.3f); }
    juce::ColourGradient getGradient() override;
    void toggleDrawer() override;
    void closeGadget() override;

    virtual int getHeadHeight() { return 0; }
    virtual int getBodyHeight() { return 206; }
    virtual int getBodyWidth() { return 200; }

    /** The body (not owned) goes behind the other children and drags the frame; a body it
        replaces is taken off the frame. */
    void setBody (juce::Component* newBody);
    /** The head (not owned) goes behind the other children and drags the frame; a head it
        replaces is taken off the frame. */
    void setHead (juce::Component* newHead);
    bool hasHead() const { return head != nullptr; }
    /** Dragging on the component moves the frame. */
    void addDragHandle (juce::Component* handle);
    /** The product's drawer (not owned), shown in the built-in drawer window. */
    void setDrawerContent (GadgetDrawer* drawer);

    int getTotalWidth() { return getBodyWidth() + 10; }
    int getTotalHeight() { return getBodyHeight() + getHeadHeight() + 40; }
    int getTopMargin() const { return topMargin; }
    /** (0, head height + 36, body width, body height). */
    juce::Rectangle<float> getBodyArea();
    juce::ColourGradient getDarkGradient();

    bool isDrawerOpen() const { return drawerWindow.isOnDesktop(); }
    juce::Rectangle<int> getCloseButtonBounds() const { return closeButton.getBounds(); }
    /** The drawer window's screen bounds beside the frame. */
    juce::Rectangle<int> getDrawerWindowBounds();

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void moved() override;

    static constexpr int topMargin = 30;

private:
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void forgetListenedComponents();
    void removeDragHandle (juce::Component* handle);

    juce::ComponentDragger dragger;
    // The product owns them and may destroy them before this frame's destructor runs.
    juce::Component::SafePointer<juce::Component> body, head;
    GadgetDrawerViewPort drawerWindow { *this };
    GadgetDrawer* drawer = nullptr;
    GadgetCloseButton closeButton { *this };
    juce::Array<juce::Component::SafePointer<juce::Component>> dragHandles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Gadget)
};
