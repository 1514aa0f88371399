/*
 * Assembles a draggable frame from a body and a head that the product owns, plus a close button
 * and a drawer window of its own. Setting either part makes it a child and a drag handle, then
 * lays the frame out from the virtual size functions. Presses on a handle arrive through mouse
 * listeners and move the whole frame, and an open drawer follows.
 */
#include "ui/Gadget.h"

#include "ui/Painters.h"

Gadget::Gadget()
{
    addAndMakeVisible (closeButton);
    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
}

Gadget::~Gadget()
{
    forgetListenedComponents();
}

// A body or head that outlives the frame would otherwise keep calling a dead listener; handles
// already destroyed read as null and are skipped.
void Gadget::forgetListenedComponents()
{
    for (auto& handle : dragHandles)
        if (handle != nullptr)
            handle->removeMouseListener (this);
    if (body != nullptr)
        body->removeComponentListener (this);
    dragHandles.clear();
}

void Gadget::removeDragHandle (juce::Component* handle)
{
    if (handle == nullptr)
        return;
    handle->removeMouseListener (this);
    // Drops every matching entry, since setting the same body or head again adds it a second time.
    dragHandles.removeIf ([handle] (const auto& held) { return held.getComponent() == handle; });
    removeChildComponent (handle);
}

juce::ColourGradient Gadget::getGradient()
{
    return juce::ColourGradient (getColour(), 0.0f, 0.0f, getShadeColour(), (float) getWidth(), 0.0f, false);
}

juce::ColourGradient Gadget::getDarkGradient()
{
    return juce::ColourGradient (getColour().darker (0.3f), 0.0f, 0.0f, getShadeColour().darker (0.3f), (float) getWidth(), 0.0f, false);
}

void Gadget::closeGadget()
{
    if (onClose)
        onClose();
}

void Gadget::setBody (juce::Component* newBody)
{
    if (body != nullptr)
        body->removeComponentListener (this);
    if (body != newBody)
        removeDragHandle (body);
    body = newBody;
    if (body == nullptr)
        return;
    // Index 0 is the back of the z-order, which keeps the close button above the body where the
    // two overlap.
    addAndMakeVisible (body, 0);
    body->addComponentListener (this);
    addDragHandle (body);
    resized();
}

void Gadget::setHead (juce::Component* newHead)
{
    if (head != newHead)
        removeDragHandle (head);
    head = newHead;
    if (head == nullptr)
        return;
    addAndMakeVisible (head, 0);
    addDragHandle (head);
    resized();
}

void Gadget::addDragHandle (juce::Component* handle)
{
    if (handle == nullptr)
        return;
    handle->addMouseListener (this, false);
    dragHandles.add (handle);
}

void Gadget::setDrawerContent (GadgetDrawer* newDrawer)
{
    drawer = newDrawer;
    drawerWindow.setContent (drawer);
}

juce::Rectangle<float> Gadget::getBodyArea()
{
    return { 0.0f, (float) (getHeadHeight() + 36), (float) getBodyWidth(), (float) getBodyHeight() };
}

// The drawer's right edge meets the frame's left edge: a 150 px drawer beside a frame at (500,
// 300) with the default body gets (350, 335, 150, 196). The drawer is a plain pointer, so it must
// be replaced or set to null before it is destroyed.
juce::Rectangle<int> Gadget::getDrawerWindowBounds()
{
    const auto total = drawer != nullptr ? drawer->getTotalWidth() : 0;
    const auto screen = getScreenPosition();
    return { screen.x - total, screen.y + 35, total, getBodyHeight() - 10 };
}

void Gadget::toggleDrawer()
{
    if (drawer == nullptr)
        return;
    drawerWindow.toggle (getDrawerWindowBounds(), {});
}

void Gadget::mouseDown (const juce::MouseEvent& e)
{
    dragger.startDraggingComponent (this, e);
}

void Gadget::mouseDrag (const juce::MouseEvent& e)
{
    dragger.dragComponent (this, e, nullptr);
}

void Gadget::paint (juce::Graphics& g)
{
    const auto hh = (float) getHeadHeight(), bw = (float) getBodyWidth(), bh = (float) getBodyHeight();
    g.setColour (juce::Colour (0xff333333).withAlpha (0.3f));
    gfx::fillRoundedRect (g, { 20.0f, 40.0f, bw - 20.0f, hh }, 10.0f, true, true, false, false);
    // Body shadow, 10 px right of and below the body; it fits only if the frame is at least
    // getTotalWidth by getTotalHeight.
    gfx::fillRoundedRect (g, { 10.0f, hh + 40.0f, bw, bh }, 10.0f, true, true, true, true);
}

void Gadget::resized()
{
    const auto hh = getHeadHeight(), bw = getBodyWidth(), bh = getBodyHeight();
    if (body != nullptr)
        body->setBounds (0, hh + topMargin, bw, bh);
    if (head != nullptr)
        head->setBounds (7, topMargin, bw - 14, hh);
    // The product's drawer lies in the drawer window, which lays it out.
    closeButton.setBounds (bw - 20 - (hasHead() ? 15 : 5), hasHead() ? 35 : hh + 14, 20, 20);
}

void Gadget::moved()
{
    if (drawerWindow.isOnDesktop())
        drawerWindow.setBounds (getDrawerWindowBounds());
}

void Gadget::componentMovedOrResized (juce::Component& c, bool, bool wasResized)
{
    // Puts a body that resized itself back to the frame's measure. The nested callback this causes
    // ends there, as setting equal bounds sends no further one.
    if (&c == body && wasResized)
        resized();
}
