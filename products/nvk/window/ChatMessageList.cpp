/*
 * Turns the entries of the message store into positioned bubbles and action buttons inside a
 * scrolling viewport. Each layout walks the store in order, reuses the text layouts that still
 * fit, places the buttons and scrolls to the end. It runs when the component is resized and when
 * the store reports an entry added or removed. Painting only reads the bubbles that the last
 * layout left in the content component. A button's click goes out through onAction by way of the
 * message queue, because a layout deletes all the buttons.
 */
#include "products/nvk/window/ChatMessageList.h"

#include "products/nvk/chat/ChatMessages.h"

#include <map>
#include <utility>

namespace nvk
{
namespace
{
// The gap serves three places: between bubbles, between buttons in a row, and in the height that a
// button row adds to its bubble.
constexpr float textHeight = 14.0f, padding = 7.0f, margin = 8.0f, gap = 6.0f, buttonHeight = 24.0f;

juce::Font messageFont() { return juce::Font (textHeight); }

// Splits a list such as "signIn,feedback" into its kinds, in the order written; an empty string
// gives no kinds and so no button row.
juce::StringArray actionKinds (const juce::String& joined)
{
    juce::StringArray kinds;
    if (joined.isNotEmpty())
        kinds.addTokens (joined, ",", "");
    return kinds;
}

juce::Colour textColourFor (const juce::String& role)
{
    return role == "assistant" || role == "proposal" ? juce::Colour (0xff111111) : juce::Colours::white;
}
} // namespace

ChatMessageList::ChatMessageList (State s) : state (std::move (s)), tree (state.getTree())
{
    JUCE_ASSERT_MESSAGE_THREAD
    viewport.setScrollBarsShown (true, false, false, false);
    viewport.setScrollBarThickness (8);
    // The false leaves ownership with this class: content is a member, so the viewport must not
    // delete it.
    viewport.setViewedComponent (&content, false);
    addAndMakeVisible (viewport);
    // JUCE ties a listener to the ValueTree object it was added to, so the member handle is used
    // here and again in the destructor, not a temporary from getTree().
    tree.addListener (this);
}

ChatMessageList::~ChatMessageList()
{
    tree.removeListener (this);
}

juce::String ChatMessageList::actionLabel (const juce::String& kind)
{
    static const std::map<juce::String, juce::String> labels { { "signIn", "Sign in" }, { "upgrade", "Upgrade" },
                                                               { "topup", "Buy credits" }, { "update", "Download update" },
                                                               { "feedback", "Send Feedback" } };
    auto found = labels.find (kind);
    // An unknown kind is its own label, so its button still appears and still reports the kind
    // when clicked.
    return found != labels.end() ? found->second : kind;
}

juce::Colour ChatMessageList::actionColour (const juce::String& kind)
{
    return juce::Colour (kind == "signIn" || kind == "upgrade" ? 0xff3d7bd9 : 0xff3a3f4b);
}

juce::Colour ChatMessageList::bubbleColour (const juce::String& role)
{
    static const std::map<juce::String, juce::uint32> colours { { "user", 0xff3d7bd9 }, { "assistant", 0xffedeff3 },
                                                                { "proposal", 0xfff9d023 }, { "error", 0xffe0564b } };
    auto found = colours.find (role);
    return juce::Colour (found != colours.end() ? found->second : 0xff5a6070);
}

void ChatMessageList::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff1b1f27).withAlpha (0.85f));
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 8.0f);
}

void ChatMessageList::resized()
{
    viewport.setBounds (getLocalBounds().reduced (2));
    // The layout reads its width from the viewport, so it has to follow setBounds.
    layoutMessages();
}

// Walks the text once, counting characters and line breaks, and cuts at the first limit reached.
// The end of the text is tested first, so a text of exactly 10000 characters is returned whole,
// and so is one whose 250th line break is its last character.
juce::String ChatMessageList::shownText (const juce::String& text)
{
    auto end = text.getCharPointer();
    for (int characters = 0, lines = 1; ! end.isEmpty(); ++characters)
    {
        if (characters == maxShownCharacters || lines > maxShownLines)
            return juce::String (text.getCharPointer(), end).trimEnd()
                   + "\n\n[This message is too long to show in full: only its beginning is shown.]";
        if (end.getAndAdvance() == '\n')
            ++lines;
    }
    return text;
}

// Looks for the entry's earlier bubble from nextPrevious on and moves it out if nothing that
// shaped its layout has changed. A match moves nextPrevious past it, so a bubble that was moved
// from is not looked at again. An entry with no match leaves nextPrevious alone, so the entries
// after it can still find theirs.
ChatMessageList::Bubble ChatMessageList::makeBubble (const juce::ValueTree& entry, const juce::String& role, float textWidth,
                                                     std::vector<Bubble>& previous, size_t& nextPrevious) const
{
    auto shown = shownText (entry["text"].toString());
    // The store only appends and drops, so an entry's earlier bubble is found in order.
    for (auto i = nextPrevious; i < previous.size(); ++i)
        if (previous[i].entry == entry)
        {
            nextPrevious = i + 1;
            if (previous[i].role == role && previous[i].textWidth == textWidth && previous[i].text == shown)
                return std::move (previous[i]);
            break;
        }
    juce::AttributedString text;
    text.setWordWrap (juce::AttributedString::byWord);
    text.setJustification (juce::Justification::topLeft);
    text.append (shown, messageFont(), textColourFor (role));
    Bubble bubble { role, {}, {}, entry, std::move (shown), textWidth };
    bubble.layout.createLayout (text, textWidth);
    return bubble;
}

void ChatMessageList::layoutMessages()
{
    const auto width = (float) viewport.getMaximumVisibleWidth();
    // At a visible width of 416 a bubble is at most (416 - 16) * 0.82 = 328 wide, and its text is
    // wrapped at 328 - 14 = 314.
    const auto maxBubble = juce::jmax ((width - 16.0f) * 0.82f, 60.0f);
    auto previous = std::exchange (content.bubbles, {});
    size_t nextPrevious = 0;
    content.buttons.clear();

    float y = margin;
    for (auto entry : getMessagesTree (state))
    {
        auto role = entry.getProperty ("role", "info").toString();
        auto kinds = actionKinds (entry["actions"].toString());
        auto bubble = makeBubble (entry, role, maxBubble - 2.0f * padding, previous, nextPrevious);

        float textRight = 0.0f;
        // The layout was made at the full text width, so the right end of the longest line tells
        // how far a short message's bubble can shrink.
        for (int i = 0; i < bubble.layout.getNumLines(); ++i)
            textRight = juce::jmax (textRight, bubble.layout.getLine (i).getLineBoundsX().getEnd());
        auto h = bubble.layout.getHeight() + 2.0f * padding;
        float rowWidth = 0.0f;
        const auto firstButton = content.buttons.size();
        if (! kinds.isEmpty())
        {
            // The buttons are made at the origin just to learn the row's width: a user bubble is
            // aligned to the right, so its x is not known until its width is. The loop below then
            // moves them into place.
            rowWidth = addActionButtons (kinds, 0.0f, 0.0f);
            h += buttonHeight + gap;
        }
        const auto w = juce::jmin (juce::jmax (rowWidth, textRight + 1.0f) + 2.0f * padding, maxBubble);
        const auto x = role == "user" ? width - margin - w : margin;
        auto left = juce::roundToInt (x + padding);
        // The button row sits on the bubble's bottom padding, in the space just added to h below
        // the text.
        const auto top = juce::roundToInt (y + h - padding - buttonHeight);
        for (auto i = firstButton; i < content.buttons.size(); ++i)
        {
            auto& button = *content.buttons[i];
            button.setTopLeftPosition (left, top);
            left += button.getWidth() + (int) gap;
        }
        bubble.bounds = { x, y, w, h };
        content.bubbles.push_back (std::move (bubble));
        y += h + gap;
    }

    // The content is at least as high as the viewport; a taller one is then scrolled to its end,
    // so each layout, a resize included, shows the newest entry.
    content.setSize (juce::roundToInt (width), juce::jmax (viewport.getMaximumVisibleHeight(), juce::roundToInt (y + margin)));
    viewport.setViewPosition (0, juce::jmax (0, content.getHeight() - viewport.getMaximumVisibleHeight()));
    content.repaint();
}

// Adds one button for each kind and returns the row's width without the gap after the last. Labels
// 40 and 60 wide give buttons of 62 and 82: x goes 0, 68, 156, and 156 - 6 = 150 is returned. The
// caller skips an empty list, which would give -6.
float ChatMessageList::addActionButtons (const juce::StringArray& kinds, float x, float y)
{
    const auto start = x;
    for (const auto& kind : kinds)
    {
        auto label = actionLabel (kind);
        const auto labelWidth = messageFont().getStringWidthFloat (label);
        auto button = std::make_unique<GadgetButton>();
        button->text = label;
        button->colour = actionColour (kind);
        button->setBounds (juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (labelWidth + 22.0f), (int) buttonHeight);
        button->onClick = [list = juce::WeakReference<ChatMessageList> (this), kind]
        {
            // The click's own button is deleted by the next layout, so the action runs later.
            juce::MessageManager::callAsync ([list, kind]
            {
                if (list != nullptr && list->onAction)
                    list->onAction (kind);
            });
        };
        content.addAndMakeVisible (*button);
        content.buttons.push_back (std::move (button));
        x += labelWidth + 22.0f + gap;
    }
    return x - start - gap;
}

void ChatMessageList::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    // The listener hears of changes anywhere below the tree, so children added to other nodes are
    // passed over.
    if (parent.hasType ("MESSAGES"))
        layoutMessages();
}

void ChatMessageList::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int)
{
    if (parent.hasType ("MESSAGES"))
        layoutMessages();
}

void ChatMessageList::Content::paint (juce::Graphics& g)
{
    for (const auto& bubble : bubbles)
    {
        g.setColour (bubbleColour (bubble.role));
        g.fillRoundedRectangle (bubble.bounds, 8.0f);
        auto inner = bubble.bounds.reduced (padding);
        // The size is kept from going below zero, as the padding can exceed a very small bubble.
        bubble.layout.draw (g, inner.withSize (juce::jmax (0.0f, inner.getWidth()), juce::jmax (0.0f, inner.getHeight())));
    }
}
} // namespace nvk
