// The conversation as bubbles: alignment, width, the cap, the action buttons and the scrolling.
#include "WindowFixture.h"

#include "products/nvk/chat/ChatMessages.h"

namespace nvk::test
{
// Fills the chat store with messages and checks what the message list makes of them: bubbles with
// laid-out text and bounds, and the action buttons under the text. Entries come in through
// addMessage or are appended to the messages tree by hand, and the tests read the content straight
// afterwards, so the list has to follow the tree without waiting for posted messages. The rule
// that shortens a long text is tested by itself through shownText, without a window.
class MessageList : public WindowFixture
{
protected:
    const ChatMessageList::Content& content() const { return window->messageList.getContent(); }
    // The width left for the content beside the scroll bar, if one is showing, so the expected
    // right edges hold in both cases.
    float viewWidth() const { return (float) window->messageList.getViewport().getMaximumVisibleWidth(); }
};

TEST_F (MessageList, UserBubblesSitRightOthersLeftEightPixelsFromTheEdge)
{
    addMessage ("user", "delete bars 2 to 3");
    addMessage ("assistant", "Deleted bars 2-3.");
    addMessage ("proposal", "A rather longer proposal that has to wrap over more than one line of the bubble, "
                            "so that the bubble takes the widest width the list allows.");
    // Built by hand because the property "role" has to be absent; such an entry is expected to
    // become an "info" bubble.
    juce::ValueTree roleless ("MESSAGE");
    roleless.setProperty ("text", "no role", nullptr);
    getMessagesTree (state).appendChild (roleless, nullptr);

    ASSERT_EQ (content().bubbles.size(), 4u);
    const auto& user = content().bubbles[0].bounds;
    EXPECT_FLOAT_EQ (user.getRight(), viewWidth() - 8.0f);
    EXPECT_FLOAT_EQ (content().bubbles[1].bounds.getX(), 8.0f);
    EXPECT_GT (content().bubbles[2].layout.getNumLines(), 1) << "wrapped at the widest bubble";
    // The 16 takes off the 8-pixel margin on both sides, and a bubble may use 82% of the rest: in
    // a view 420 wide that is 404 * 0.82 = 331.28.
    EXPECT_LE (content().bubbles[2].bounds.getWidth(), (viewWidth() - 16.0f) * 0.82f);
    EXPECT_EQ (content().bubbles[3].role, "info");
    EXPECT_FLOAT_EQ (content().bubbles[0].bounds.getY(), 8.0f);
    EXPECT_FLOAT_EQ (content().bubbles[1].bounds.getY(), user.getBottom() + 6.0f);
}

TEST_F (MessageList, AnEntryIsLaidOutOnceAndAHugeOneShowsOnlyItsBeginning)
{
    // 300000 copies of 11 characters make 3.3 million characters, so laying the entry out in full,
    // or again for every new message, would be very slow.
    const auto huge = juce::String::repeatedString ("many words ", 300000);
    addMessage ("assistant", huge);
    // The list's width changes once, when the huge entry brings the scroll bar.
    addMessage ("user", "thanks");
    ASSERT_EQ (content().bubbles.size(), 2u);
    // The address marks this particular layout: a new layout would create new line objects. It is
    // compared later and never read through.
    const auto* firstLine = &content().bubbles[0].layout.getLine (0);
    EXPECT_TRUE (content().bubbles[0].text.endsWith ("[This message is too long to show in full: only its beginning is shown.]"));

    addMessage ("user", "and more");
    ASSERT_EQ (content().bubbles.size(), 3u);
    EXPECT_EQ (&content().bubbles[0].layout.getLine (0), firstLine) << "the huge entry was laid out again";
    EXPECT_EQ (getMessagesTree (state).getChild (0)["text"].toString(), huge) << "the store keeps the whole text";
}

TEST (ChatMessageListText, ABubbleShowsAtMostItsBoundOfCharactersAndLines)
{
    // The notice comes on top of the bound: a shortened text is the permitted beginning plus these
    // characters.
    const juce::String notice = "\n\n[This message is too long to show in full: only its beginning is shown.]";
    const auto longest = juce::String::repeatedString ("x", ChatMessageList::maxShownCharacters);
    // One line fewer than the bound, each ended by a break, plus "last" gives exactly the bound.
    // One more "\nmore" then goes past it.
    const auto manyLines = juce::String::repeatedString ("line\n", ChatMessageList::maxShownLines - 1) + "last";
    const struct
    {
        const char* name;
        juce::String text, shown;
    } cases[] = {
        { "short", "Deleted bars 2-3.", "Deleted bars 2-3." },
        { "at the character bound", longest, longest },
        { "past the character bound", longest + "yz", longest + notice },
        { "at the line bound", manyLines, manyLines },
        { "past the line bound", manyLines + "\nmore", manyLines + notice },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ChatMessageList::shownText (c.text), c.shown) << c.name;
}

TEST_F (MessageList, TheFiftyFirstEntryDropsTheOldestBubble)
{
    // Odd entries are the assistant's and even ones the user's, so the role of the front bubble
    // tells which entry is the oldest left: 51 entries less one dropped start at entry 2.
    for (int i = 1; i <= 51; ++i)
        addMessage (i % 2 == 0 ? "user" : "assistant", "entry " + juce::String (i));
    ASSERT_EQ (content().bubbles.size(), 50u);
    EXPECT_EQ (content().bubbles.front().role, "user") << "entry 1 (assistant) is gone";
}

TEST_F (MessageList, ActionsBecomeButtonsWithTheirLabelsAndColours)
{
    addMessage ("error", "x", { "signIn", "upgrade", "topup", "update", "feedback", "manage" });
    // "manage" shows its own kind as its label, and "signIn" and "upgrade" are the two in blue.
    const std::vector<std::pair<juce::String, juce::uint32>> expected {
        { "Sign in", 0xff3d7bd9 },         { "Upgrade", 0xff3d7bd9 },       { "Buy credits", 0xff3a3f4b },
        { "Download update", 0xff3a3f4b }, { "Send Feedback", 0xff3a3f4b }, { "manage", 0xff3a3f4b },
    };
    const auto& buttons = content().buttons;
    ASSERT_EQ (buttons.size(), expected.size());
    const auto& bubble = content().bubbles[0].bounds;
    // The row starts 7 pixels inside the bubble, and the next button begins 6 pixels after the end
    // of the last. Bubble bounds are floats and component bounds whole pixels, hence the rounding.
    int left = juce::roundToInt (bubble.getX() + 7.0f);
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (buttons[i]->text, expected[i].first);
        EXPECT_EQ (buttons[i]->colour, juce::Colour (expected[i].second)) << expected[i].first;
        EXPECT_EQ (buttons[i]->getX(), left) << expected[i].first;
        EXPECT_EQ (buttons[i]->getBottom(), juce::roundToInt (bubble.getBottom() - 7.0f));
        left += buttons[i]->getWidth() + 6;
    }
}

TEST_F (MessageList, AShortTextIsAsWideAsItsButtonRow)
{
    addMessage ("info", "Out.", { "upgrade", "topup" });
    const auto& buttons = content().buttons;
    ASSERT_EQ (buttons.size(), 2u);
    const auto row = (float) (buttons[1]->getRight() - buttons[0]->getX());
    // The 14 is the 7-pixel padding on both sides of the row; the tolerance of one pixel covers
    // the rounding of the button positions.
    EXPECT_NEAR (content().bubbles[0].bounds.getWidth(), row + 14.0f, 1.0f);
}

TEST_F (MessageList, TwoCommasGiveAnEmptyButtonThatPassesAnEmptyKind)
{
    juce::StringArray kinds;
    // The brackets make an empty kind visible: a press that passes "" is recorded as "[]".
    window->messageList.onAction = [&] (juce::String kind) { kinds.add ("[" + kind + "]"); };
    juce::ValueTree entry ("MESSAGE");
    entry.setProperty ("role", "info", nullptr);
    // Splits into "topup", "" and "update", so the empty middle part keeps a button of its own.
    entry.setProperty ("actions", "topup,,update", nullptr);
    getMessagesTree (state).appendChild (entry, nullptr);
    const auto& buttons = content().buttons;
    ASSERT_EQ (buttons.size(), 3u);
    EXPECT_EQ (buttons[1]->text, "");
    click (*buttons[1]);
    EXPECT_EQ (kinds, juce::StringArray ("[]"));
}

TEST_F (MessageList, TheViewEndsAtTheNewestEntryAndClearingEmptiesIt)
{
    for (int i = 0; i < 30; ++i)
        addMessage ("assistant", "Line " + juce::String (i));
    const auto& viewport = window->messageList.getViewport();
    // Without content taller than the view, the check of the scroll position below would prove
    // nothing.
    ASSERT_GT (content().getHeight(), viewport.getMaximumVisibleHeight());
    EXPECT_EQ (viewport.getViewPositionY() + viewport.getMaximumVisibleHeight(), content().getHeight());
    EXPECT_LE (content().bubbles.back().bounds.getBottom() + 8.0f, (float) content().getHeight());
    ov::test::runPostedMessages();
    ov::test::writeSnapshot (window->createComponentSnapshot (window->getLocalBounds()), "nvk-window-long.png");

    clearChatMessages (state);
    EXPECT_TRUE (content().bubbles.empty());
    EXPECT_EQ (viewport.getViewPositionY(), 0);
}
} // namespace nvk::test
