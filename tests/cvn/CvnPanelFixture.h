#pragma once

#include "TestSupport.h"
#include "PeerMouse.h"

#include "products/cvn/CvnGadget.h"
#include "products/cvn/CvnIds.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** The harp panel on the desktop over a state tree, driven with mouse events sent through the
    window's peer, as the window system sends them. */
class CvnPanelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
        panel = std::make_unique<cvn::CvnGadget> (state);
        panel->addToDesktop (0);
        panel->setTopLeftPosition (300, 100);
        panel->setVisible (true);
        // The mouse is shared by every test: no button stays held from an earlier one.
        release (*panel, { 1, 1 });
    }

    void TearDown() override { panel.reset(); }

    /** Sends a mouse event at a point of a component inside the panel. */
    void send (juce::Component& target, juce::Point<int> local, juce::ModifierKeys mods) { sendMouseAt (target, local, mods); }

    void press (juce::Component& target, juce::Point<int> local) { send (target, local, juce::ModifierKeys::leftButtonModifier); }
    void release (juce::Component& target, juce::Point<int> local) { send (target, local, {}); }

    void click (juce::Component& target)
    {
        const auto centre = target.getLocalBounds().getCentre();
        press (target, centre);
        release (target, centre);
    }

    juce::String pedaling() const { return state[cvn::ids::pedaling].toString(); }

    juce::ValueTree state { "STATE" };
    std::unique_ptr<cvn::CvnGadget> panel;
};
} // namespace ov::test
