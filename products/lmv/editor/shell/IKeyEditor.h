#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
/** The key editor as its hub sees it. */
class IKeyEditor : public juce::Component
{
public:
    /** Shows the velocity lane under every staff. */
    virtual void showVelocityLanes() = 0;
    /** The velocity tab's on/off report; the editor needs nothing from it. */
    virtual void onVelocityTabState (bool) {}
    /** The left inset of the hub's tab bars. */
    virtual int getTabBarInset() const = 0;
    /** The score's width in pixels at the current zoom, plus room for the header column. */
    virtual int getContentWidth() const = 0;
};
} // namespace lmv
