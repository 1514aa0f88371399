/*
 * Runs a frame made of an optional head, a body and a close button, with an optional drawer window
 * beside it. Changes to the body size or head visibility go through updateSize, and a changed size
 * leads to resized(), which places the children. Presses on the head or body arrive through mouse
 * listeners and drag the whole frame; moved() then takes an open drawer along and records the
 * place in the state tree. Whether the frame is maximised is judged from its size against the
 * monitor, and restoreSize relies on the position recorded before.
 */
#include "ui/Gadget2.h"

#include "ui/Fonts.h"
#include "ui/Painters.h"

Gadget2::Gadget2 (GadgetState s) : state (std::move (s))
{
    addAndMakeVisible (head);
    addAndMakeVisible (body);
    addAndMakeVisible (closeButton);
    head.addMouseListener (this, false);
    body.addMouseListener (this, false);
    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    setBodyWidth (defaultBodyWidth);
    setBodyHeight (defaultBodyHeight);
    setHeadVisible (false);
    body.onPaint = [this] (juce::Graphics& g) { paintBody (g); };
}

Gadget2::~Gadget2()
{
    head.removeMouseListener (this);
    body.removeMouseListener (this);
}

juce::ColourGradient Gadget2::getGradient()
{
    return juce::ColourGradient (colour, 0.0f, 0.0f, shadeColour, (float) getWidth(), 0.0f, false);
}

// Stores the pair without repainting, so the screen shows it at the next paint.
void Gadget2::setColours (juce::Colour newColour, juce::Colour newShade)
{
    colour = newColour;
    shadeColour = newShade;
}

void Gadget2::setBodyWidth (int width)
{
    bodyWidth = width;
    updateSize();
}

void Gadget2::setBodyHeight (int height)
{
    bodyHeight = height;
    updateSize();
}

void Gadget2::setHeadVisible (bool shouldBeVisible)
{
    headVisible = shouldBeVisible;
    head.setVisible (shouldBeVisible);
    updateSize();
}

std::pair<int, int> Gadget2::getGadgetSize() const
{
    return { margin + bodyWidth, bodyHeight + margin + top() };
}

void Gadget2::updateSize()
{
    const auto [w, h] = getGadgetSize();
    setSize (w, h);
}

juce::Rectangle<float> Gadget2::getBodyInnerArea() const
{
    // The body reports its area in its own coordinates; the shift turns it into the frame's.
    return body.getContentArea().translated ((float) body.getX(), (float) body.getY());
}

juce::Rectangle<float> Gadget2::getContentArea() const
{
    // The head gets bounds only while visible, so with it hidden this reflects the last bounds it
    // had.
    return head.getBounds().toFloat().reduced (5.0f);
}

void Gadget2::drawTitle (juce::Graphics& g, const juce::String& text)
{
    gfx::setFont (g, 6);
    // Row 6 is 28 high; only its typeface is wanted here, at height 17.
    const auto font = g.getCurrentFont().withHeight (17.0f);
    g.setFont (font);
    const auto textWidth = (float) font.getStringWidthFloat (text);
    const auto c = getBodyInnerArea();
    g.drawText (text, juce::Rectangle<float> (c.getRight() - textWidth, c.getY() + 10.0f, textWidth, font.getHeight()),
                juce::Justification::right, true);
}

void Gadget2::drawFrame (juce::Graphics& g, float titleGap)
{
    const auto c = getBodyInnerArea();
    const auto left = c.getX(), top = c.getY() + 10.0f, w = c.getWidth();
    const auto h = std::max (c.getHeight() - 10.0f, 0.0f);
    // titleGap acts as a switch: any non-zero value opens the same gap in the top edge. At a width
    // of 200 each half is (200 - 80) / 2 - 2 = 58, so the pieces cover 0 to 58 and 142 to 200.
    // With zero, each is 100 and they meet in the middle.
    const auto gap = titleGap != 0.0f ? 80.0f : 0.0f, m = titleGap != 0.0f ? 2.0f : 0.0f;
    const auto half = (w - gap) / 2.0f - m;

    g.setColour (frameColour);
    g.fillRect (left, top, 2.0f, h);
    g.fillRect (left, top + h - 2.0f, w, 2.0f);
    g.fillRect (left + w - 2.0f, top, 2.0f, h);
    g.fillRect (left, top, half, 2.0f);
    g.fillRect (left + w / 2.0f + gap / 2.0f + m, top, half, 2.0f);
}

void Gadget2::setDrawerEnabled (bool enabled)
{
    drawerViewPort = enabled ? std::make_unique<GadgetDrawerViewPort> (*this) : nullptr;
}

void Gadget2::setDrawer (juce::Component* content, int side, int width)
{
    if (content == nullptr)
    {
        drawerViewPort = nullptr;
        return;
    }
    // A new view port replaces the old one on each call, so side and width from an earlier call do
    // not carry over.
    drawerViewPort = std::make_unique<GadgetDrawerViewPort> (*this);
    drawerViewPort->setContent (content);
    drawerViewPort->setSide (side);
    drawerViewPort->setWidth (width == -1 ? 200 : width);
}

bool Gadget2::isDrawerOpen() const
{
    return drawerViewPort != nullptr && drawerViewPort->isOnDesktop();
}

juce::Component* Gadget2::getDrawerContent() const
{
    return drawerViewPort != nullptr ? drawerViewPort->drawer.getContent() : nullptr;
}

// Dereferences the view port unchecked: callers must first make sure there is one.
juce::Rectangle<int> Gadget2::drawerBoundsOnScreen() const
{
    return drawerViewPort->getDrawerBounds (body.getScreenBounds());
}

void Gadget2::toggleDrawer()
{
    if (drawerViewPort == nullptr)
        return;
    // A panel at the screen's edge opens its drawer on the side that has room.
    if (const auto area = monitorArea(); area && ! drawerViewPort->isOnDesktop())
        drawerViewPort->fitSide (body.getScreenBounds(), *area);
    // The callback may come after the frame is gone, hence the safe pointer.
    drawerViewPort->toggle (drawerBoundsOnScreen(), [safe = SafePointer<Gadget2> (this)]
    {
        if (safe != nullptr)
            safe->repaint();
    });
}

// Without a view port nothing is closed and the continuation is not called.
void Gadget2::concealDrawer (std::function<void()> then)
{
    if (drawerViewPort != nullptr)
        drawerViewPort->close (std::move (then));
}

void Gadget2::writeState (const juce::Identifier& property, const juce::var& value)
{
    // A frame without a product state has nowhere to keep its place.
    if (state.tree.isValid())
        state.tree.setProperty (property, value, nullptr);
}

std::optional<juce::Rectangle<int>> Gadget2::monitorArea() const
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    if (const auto* display = displays.getDisplayForRect (getScreenBounds()))
        return display->userArea;
    return std::nullopt;
}

bool Gadget2::isMaximised() const
{
    const auto area = monitorArea();
    // Compares size only, not position or the stored flag, with 2 px of slack: on an area 1920
    // wide, 1918 counts and 1917 does not.
    return area && std::abs (getWidth() - area->getWidth()) <= 2 && std::abs (getHeight() - area->getHeight()) <= 2;
}

void Gadget2::maximise()
{
    writeState (GadgetState::maximized, true);
    // moved() runs with the new size already in place, so it sees a maximised frame and leaves the
    // saved x and y for restoreSize.
    if (const auto area = monitorArea())
        setBounds (*area);
}

void Gadget2::restoreSize()
{
    writeState (GadgetState::maximized, false);
    const auto [w, h] = getGadgetSize();
    const juce::Rectangle<int> saved ((int) state.tree.getProperty (GadgetState::x, 0), (int) state.tree.getProperty (GadgetState::y, 0), w, h);
    // Only the position is taken from the constrained rectangle; the size stays the one worked out
    // from the body. A missing x or y counts as 0.
    setBounds (saved.withPosition (gfx::constrainToDisplays (saved).getPosition()));
}

void Gadget2::toggleMaximised()
{
    if (isMaximised())
        restoreSize();
    else
        maximise();
}

void Gadget2::mouseDown (const juce::MouseEvent& e)
{
    dragger.startDraggingComponent (this, e);
    mousePressed (e);
}

void Gadget2::mouseDrag (const juce::MouseEvent& e)
{
    dragger.dragComponent (this, e, nullptr);
}

void Gadget2::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff333333).withAlpha (0.3f));
    if (headVisible)
        gfx::fillRoundedRect (g, head.getBounds().translated (10, 10).toFloat(), 10.0f, true, true, false, false);
    // The shadows lie 10 px right of and below their parts; the background comes after them and so
    // covers them where it draws.
    gfx::fillRoundedRect (g, body.getBounds().translated (10, 10).toFloat(), 10.0f, true, true, true, true);
    paintBackground (g);
}

void Gadget2::paintOverChildren (juce::Graphics& g)
{
    paintOverlay (g);
}

void Gadget2::resized()
{
    auto w = bodyWidth, h = bodyHeight;
    // While maximised the body takes the frame's full width and all the height below top().
    // bodyWidth and bodyHeight stay untouched, so restoreSize can still compute the normal size
    // from them.
    if (isMaximised())
    {
        w = getWidth();
        h = getHeight() - top();
    }
    if (headVisible)
        head.setBounds (7, 0, w - 14, headHeight);
    body.setBounds (0, top(), w, h);
    // For a body 200 wide the button starts at x 165 with a head and 170 without.
    const auto closeX = body.getRight() - 20 - (headVisible ? 15 : 10);
    closeButton.setBounds (closeX, headVisible ? 15 : 0, 20, 20);
    layoutContent();
}

void Gadget2::moved()
{
    // The drawer is a desktop window of its own and does not move with the frame by itself.
    if (isDrawerOpen())
        drawerViewPort->setBounds (drawerBoundsOnScreen());

    if (isMaximised())
    {
        writeState (GadgetState::maximized, true);
    }
    else
    {
        const auto screen = getScreenPosition();
        writeState (GadgetState::maximized, false);
        writeState (GadgetState::x, screen.x);
        writeState (GadgetState::y, screen.y);
    }
    // Comes last, so the state tree already holds the new place when this runs.
    positionChanged();
}
