#pragma once

#include "DvkTestContent.h"
#include "TestSupport.h"
#include "PeerMouse.h"

#include "products/dvk/DvkGadget.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** The MIDI transfer panel on the desktop over a state tree of its own, driven with mouse events
    sent through the peer of the window that holds the target (the panel, a drawer or a menu). */
class DvkPanelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
    }

    void TearDown() override { panel.reset(); }

    void openPanel()
    {
        panel = std::make_unique<dvk::DvkGadget> (state);
        panel->addToDesktop (0);
        panel->setTopLeftPosition (400, 300);
        panel->setVisible (true);
    }

    /** A press and release at a point of the target (its centre by default). A press that takes
        the target's window away (a menu pick) is released over the panel, as the pointer is. */
    void click (juce::Component& target, std::optional<juce::Point<int>> at = std::nullopt)
    {
        const auto local = at.value_or (target.getLocalBounds().getCentre());
        auto* window = target.getTopLevelComponent();
        const auto point = window->getLocalPoint (&target, local);
        const auto onScreen = target.localPointToGlobal (local);
        send (*window, point, juce::ModifierKeys::leftButtonModifier);
        if (window->getPeer() != nullptr)
            send (*window, point, {});
        else
            send (*panel, panel->getLocalPoint (nullptr, onScreen), {});
    }

    /** One mouse event at a point of the target, through its window's peer. */
    static void send (juce::Component& target, juce::Point<int> local, juce::ModifierKeys mods) { sendMouseAt (target, local, mods); }

    /** Waits until the drawer holding the content has slid fully out. */
    bool waitForDrawer (juce::Component& content)
    {
        return runUntil ([&]
        {
            const auto* viewPort = panel->getDrawerViewPort();
            return panel->isDrawerOpen() && panel->getDrawerContent() == &content && viewPort != nullptr
                   && viewPort->getScreenBounds().contains (content.getScreenBounds());
        });
    }

    ScopedTempHome home;
    juce::ValueTree tree { dvk::State::type };
    dvk::State state { tree };
    std::unique_ptr<dvk::DvkGadget> panel;
};
} // namespace ov::test
