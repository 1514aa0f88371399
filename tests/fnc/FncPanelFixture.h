#pragma once

#include "TestSupport.h"
#include "PeerMouse.h"

#include "products/fnc/FncGadget.h"
#include "products/fnc/FncIds.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** The panel on the desktop over its two trees, driven with mouse presses sent through the
    window's peer, as the window system sends them. */
class FncPanelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! hasDisplay())
            GTEST_SKIP() << "the panel needs a display";
        panel = std::make_unique<fnc::FncGadget> (state, library);
        panel->addToDesktop (0);
        panel->setTopLeftPosition (10, 10);
        panel->setVisible (true);
    }

    void TearDown() override { panel.reset(); }

    /** Presses and releases a mouse button at a point of a component inside the panel (its centre by default). */
    void click (juce::Component& target, juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier,
                std::optional<juce::Point<int>> at = std::nullopt)
    {
        const auto local = at.value_or (target.getLocalBounds().getCentre());
        const auto point = panel->getLocalPoint (&target, local).toFloat();
        send (point, button);
        send (point, {});
    }

    void doubleClick (juce::Component& target)
    {
        click (target);
        click (target);
    }

    void send (juce::Point<float> point, juce::ModifierKeys mods) { sendThroughPeer (*panel, point, mods); }

    /** Types into a text field as its keyboard handler receives the keys. */
    static void type (juce::TextEditor& field, const juce::String& text)
    {
        for (auto c : text)
            field.keyPressed (juce::KeyPress (0, 0, c));
    }

    fnc::FncFingering fingering() const { return fnc::FncFingering::fromJson (state[fnc::ids::fingering].toString()); }
    void setFingering (const juce::String& json) { state.setProperty (fnc::ids::fingering, fnc::FncFingering::fromJson (json).toJsonString(), nullptr); }
    juce::String fingeringJson() const { return juce::JSON::toString (fingering().toJson(), true); }

    juce::ValueTree state { "FNC_STATE" }, library { "STATE" };
    std::unique_ptr<fnc::FncGadget> panel;
};
} // namespace ov::test
