/*
 * Slides a drawer in and out of view by moving it inside a window that clips it. The drawer's
 * current side decides both where the window lies and where the drawer hides, so fitSide has to
 * run before getDrawerBounds, and that before open. Animation and completion run on separate
 * clocks, and the openings counter tells a late completion whether its closing still counts.
 */
#include "ui/GadgetDrawerViewPort.h"

GadgetDrawerViewPort::GadgetDrawerViewPort (IGadget& gadget) : drawer (gadget) {}

GadgetDrawerViewPort::~GadgetDrawerViewPort()
{
    // The animator is shared by the whole desktop, so it must let go of the drawer before the
    // drawer is destroyed.
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&drawer, false);
}

void GadgetDrawerViewPort::setSide (int side)
{
    wantedSide = side;
    drawer.setSide (side);
}

void GadgetDrawerViewPort::fitSide (juce::Rectangle<int> body, juce::Rectangle<int> displayArea)
{
    const auto total = drawer.getTotalWidth();
    const auto fitsRight = body.getRight() + total <= displayArea.getRight();
    const auto fitsLeft = body.getX() - total >= displayArea.getX();
    const auto fitsWanted = wantedSide == 1 ? fitsRight : fitsLeft;
    const auto fitsOther = wantedSide == 1 ? fitsLeft : fitsRight;
    // The wanted side is kept apart, so a flip lasts only until the next fit. With side 1 wanted,
    // a total width of 210 and a body from 1600 to 1800 on a display from 0 to 1920, the right
    // would need 2010, so side 0 is taken. If neither side fits, the wanted one stays.
    drawer.setSide (! fitsWanted && fitsOther ? 1 - wantedSide : wantedSide);
}

juce::Rectangle<int> GadgetDrawerViewPort::getDrawerBounds (juce::Rectangle<int> body) const
{
    const auto total = drawer.getTotalWidth();
    const auto x = drawer.getSide() == 1 ? body.getRight() : body.getX() - total;
    return { x, body.getY() + 5, total, body.getHeight() - 10 };
}

juce::Rectangle<int> GadgetDrawerViewPort::closedPosition() const
{
    const auto w = getWidth(), h = getHeight();
    // One full width towards the body, where the window clips it: a 210 px drawer on side 1 slides
    // from x -210 to 0.
    return { drawer.getSide() == 1 ? -w : w, 0, w, h };
}

void GadgetDrawerViewPort::slideTo (juce::Rectangle<int> target, std::function<void()> done)
{
    juce::Desktop::getInstance().getAnimator().animateComponent (&drawer, target, 1.0f, slideMs, false, 1.0, 1.0);
    if (done)
    {
        // The completion must not outlive the viewport (a frame may replace its drawer meanwhile).
        juce::WeakReference<GadgetDrawerViewPort> self (this);
        juce::Timer::callAfterDelay (completionDelayMs, [self, done]
        {
            if (self != nullptr)
                done();
        });
    }
}

void GadgetDrawerViewPort::slideOpen (std::function<void()> done)
{
    drawer.setBounds (closedPosition());
    addAndMakeVisible (drawer);
    slideTo (getLocalBounds(), std::move (done));
}

void GadgetDrawerViewPort::slideClosed (std::function<void()> done)
{
    slideTo (closedPosition(), std::move (done));
}

void GadgetDrawerViewPort::open (juce::Rectangle<int> screenBounds, std::function<void()> done)
{
    ++openings;
    addToDesktop (juce::ComponentPeer::windowIsTemporary);
    setBounds (screenBounds);
    setVisible (true);
    setAlwaysOnTop (true);
    toFront (true);
    slideOpen (std::move (done));
}

void GadgetDrawerViewPort::close (std::function<void()> done)
{
    // If open runs during the slide, openings goes from 1 to 2 while this closing still holds 1,
    // so the window stays; done runs either way.
    slideClosed ([this, done, openingsAtClose = openings]
    {
        // A closing overtaken by a new opening must not take the reopened drawer away.
        if (openings == openingsAtClose)
            removeFromDesktop();
        if (done)
            done();
    });
}

void GadgetDrawerViewPort::toggle (juce::Rectangle<int> screenBounds, std::function<void()> afterOpening)
{
    if (isOnDesktop())
        close ({});
    else
        open (screenBounds, std::move (afterOpening));
}
