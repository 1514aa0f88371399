/*
 * Puts the assistant's window on the desktop and drives it through its peer, so that keys and
 * clicks take the route of real input. Setting up wires the window's callbacks and the URL opener
 * to string lists the tests can read, then waits until the message field has the focus. Typing and
 * clicking run the posted messages afterwards, so a test can check the result at once; a single
 * key press does not.
 */
#include "WindowFixture.h"

#include "PeerMouse.h"

#include "products/nvk/chat/ChatMessages.h"

namespace nvk::test
{
void WindowFixture::SetUp()
{
    if (! ov::test::hasDisplay())
        GTEST_SKIP() << "needs a display";
    ServiceFixture::SetUp();
    account.setUrlOpener ([this] (const juce::String& url)
    {
        openedUrls.add (url);
        return true;
    });
    window = std::make_unique<NvkGadget> (state, preferences, account);
    window->onSend = [this] (juce::String text) { calls.add ("send " + text); };
    window->onExecute = [this] { calls.add ("execute"); };
    window->onCancel = [this] { calls.add ("cancel"); };
    window->onUndo = [this] { calls.add ("undo"); };
    window->onClear = [this] { calls.add ("clear"); };
    window->setTopLeftPosition (40, 40);
    window->addToDesktop (0);
    window->setVisible (true);
    window->toFront (true);
    ASSERT_TRUE (ov::test::runUntil ([this]
    {
        window->input.grabKeyboardFocus();
        return window->input.hasKeyboardFocus (false);
    }));
}

void WindowFixture::TearDown()
{
    // The window goes first, while the service and the account client it was built on still exist.
    window.reset();
    ServiceFixture::TearDown();
}

void WindowFixture::press (const juce::KeyPress& key)
{
    auto* peer = window->getPeer();
    ASSERT_NE (peer, nullptr);
    ASSERT_TRUE (ov::test::refocusField (window->input)) << "the window never got the keyboard focus back";
    peer->handleKeyPress (key);
}

void WindowFixture::type (const juce::String& text)
{
    typeInto (window->input, text);
}

void WindowFixture::typeInto (juce::TextEditor& field, const juce::String& text)
{
    ASSERT_TRUE (ov::test::runUntil ([&]
    {
        field.grabKeyboardFocus();
        return field.hasKeyboardFocus (false);
    }));
    // Typing appends to what the field holds; a test that wants a fresh text clears the field
    // first.
    field.moveCaretToEnd();
    for (auto c : text)
        field.getPeer()->handleKeyPress (juce::KeyPress ((int) c, {}, c));
    // The field announces its changes in a posted message.
    ov::test::runPostedMessages();
}

void WindowFixture::click (juce::Component& target)
{
    ov::test::clickThroughPeer (target);
    ov::test::runPostedMessages (2);
}

void WindowFixture::addMessage (const juce::String& role, const juce::String& text, const juce::StringArray& actions)
{
    addChatMessage (state, role, text, actions);
}
} // namespace nvk::test
