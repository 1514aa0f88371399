#pragma once

#include "ui/GadgetDrawer.h"

#include <functional>

/** The clipping window in which a gadget's drawer slides. While the drawer is shown it is a
    temporary desktop window of its own, placed beside the body. */
class GadgetDrawerViewPort : public juce::Component
{
public:
    explicit GadgetDrawerViewPort (IGadget& gadget);
    ~GadgetDrawerViewPort() override;

    void setContent (juce::Component* content) { drawer.setContent (content); }
    /** The side the drawer opens on when it fits there: 0 left of the body, 1 right. */
    void setSide (int side);
    void setWidth (int width) { drawer.setPanelWidth (width); }

    /** Turns the closed drawer to its wanted side, or to the other where only that one keeps it
        on the display area beside the body. */
    void fitSide (juce::Rectangle<int> bodyScreenBounds, juce::Rectangle<int> displayArea);

    /** The window's screen bounds beside a body with the given screen bounds. */
    juce::Rectangle<int> getDrawerBounds (juce::Rectangle<int> bodyScreenBounds) const;

    /** Slides the drawer out from behind the body (200 ms); done runs 210 ms later. */
    void slideOpen (std::function<void()> done);
    /** Slides the drawer back behind the body (200 ms); done runs 210 ms later. */
    void slideClosed (std::function<void()> done);

    /** Puts the window on the desktop at the bounds, on top, and slides the drawer open. */
    void open (juce::Rectangle<int> screenBounds, std::function<void()> done);
    /** Slides the drawer closed and takes the window off the desktop, then runs done. */
    void close (std::function<void()> done);
    /** Opens the drawer when closed, closes it when open; afterOpening runs once it is out. */
    void toggle (juce::Rectangle<int> screenBounds, std::function<void()> afterOpening);

    GadgetDrawer drawer;

    static constexpr int slideMs = 200, completionDelayMs = 210;

private:
    juce::Rectangle<int> closedPosition() const;
    void slideTo (juce::Rectangle<int> target, std::function<void()> done);

    int openings = 0;
    int wantedSide = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (GadgetDrawerViewPort)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GadgetDrawerViewPort)
};
