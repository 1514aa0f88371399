#pragma once

#include "PeerMouse.h"
#include "TestSupport.h"

#include "products/plm/PlmGadget.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** Input to the page-layout panel as the window system delivers it: through the window's peer. */
struct PlmInput
{
    /** Gives the script editor the keyboard focus. */
    static bool focusEditor (plm::PlmGadget& panel)
    {
        panel.toFront (true);
        return waitForFocus (panel.getEditor());
    }

    static void press (plm::PlmGadget& panel, const juce::KeyPress& key)
    {
        auto* peer = panel.getPeer();
        ASSERT_NE (peer, nullptr);
        ASSERT_TRUE (refocusField (panel.getEditor())) << "the panel's window never got the keyboard focus back";
        peer->handleKeyPress (key);
    }

    static void type (plm::PlmGadget& panel, const juce::String& text)
    {
        for (auto c : text)
            press (panel, juce::KeyPress ((int) c, {}, c));
    }

    static void pressReturn (plm::PlmGadget& panel, juce::ModifierKeys mods = {})
    {
        press (panel, juce::KeyPress (juce::KeyPress::returnKey, mods, 0));
    }
};
} // namespace ov::test
