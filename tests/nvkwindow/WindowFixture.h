#pragma once

#include "ServiceFixture.h"

#include "products/nvk/window/NvkGadget.h"

#include <gtest/gtest.h>

namespace nvk::test
{
/** The assistant's window on the desktop over fresh trees, its callbacks recorded, with the AI
    service stand-in behind its account client. */
class WindowFixture : public ServiceFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    /** A key through the window's peer, as the window system delivers it to the focused field. */
    void press (const juce::KeyPress& key);
    /** Types into the message field, focusing it first: tests running beside it on one display can
        take the keyboard focus away between two steps. */
    void type (const juce::String& text);
    /** Focuses a field of any of the windows, then types into it through that window's peer. */
    void typeInto (juce::TextEditor& field, const juce::String& text);
    void click (juce::Component& target);
    /** Adds an entry to the conversation. */
    void addMessage (const juce::String& role, const juce::String& text, const juce::StringArray& actions = {});

    State state;
    Preferences preferences;
    AccountClient account { state, preferences, [] {} };
    juce::StringArray calls;
    juce::StringArray openedUrls;
    std::unique_ptr<NvkGadget> window;
};
} // namespace nvk::test
