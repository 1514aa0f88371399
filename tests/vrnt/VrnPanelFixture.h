#pragma once

#include "TestSupport.h"

#include "VrnMouse.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** Counts the panel's requests instead of sending them. */
struct RecordingVarnet final : vrnt::IVarnet
{
    void transposeMusic() override { ++transposes; }
    void insertSignature() override { ++insertions; }
    void play() override { ++plays; }
    int transposes = 0, insertions = 0, plays = 0;
};

/** The panel on the desktop over a state tree, driven with mouse events sent through the window's
    peer, as the window system sends them. */
class VrnPanelFixture : public ::testing::Test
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
        panel = std::make_unique<vrnt::VrnGadget> (product, state);
        panel->addToDesktop (0);
        panel->setTopLeftPosition (10, 10);
        panel->setVisible (true);
    }

    vrnt::VrnGadgetBody& body() { return panel->getBody(); }
    vrnt::VrnKnob& knob() { return body().getKnob(); }

    void click (juce::Component& target) { clickThroughPeer (target); }
    void dragKnob (std::initializer_list<juce::Point<int>> offsets) { ov::test::dragKnob (*panel, offsets); }

    juce::String text (const juce::Identifier& property) const { return state[property].toString(); }

    RecordingVarnet product;
    juce::ValueTree state { "STATE" };
    std::unique_ptr<vrnt::VrnGadget> panel;
};
} // namespace ov::test
