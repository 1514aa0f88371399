#pragma once

#include "products/nvk/client/State.h"
#include "ui/GadgetButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace nvk
{
/** The conversation drawn as chat bubbles, newest at the bottom, with each entry's actions as
    buttons. Bubbles and buttons are rebuilt from the store whenever an entry comes or goes; an
    entry's text is laid out once and kept while its text, role and the list's width stay. */
class ChatMessageList final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit ChatMessageList (State state);
    ~ChatMessageList() override;

    /** Called with an entry's action kind, after the click that asked for it has returned. */
    std::function<void (juce::String kind)> onAction;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void layoutMessages();

    /** A bubble shows at most this many characters and lines of its entry's text, and says that
        the rest is not shown; the store keeps the whole text. */
    static constexpr int maxShownCharacters = 10000, maxShownLines = 250;
    /** What a bubble shows of a text. */
    static juce::String shownText (const juce::String& text);

    struct Bubble
    {
        juce::String role;
        juce::TextLayout layout;
        juce::Rectangle<float> bounds;
        juce::ValueTree entry;   // the store entry the layout was made for
        juce::String text;       // the text laid out
        float textWidth = 0.0f;  // the width it was laid out at
    };

    /** What is drawn: the bubbles in store order and every entry's buttons in creation order. */
    class Content final : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override;

        std::vector<Bubble> bubbles;
        std::vector<std::unique_ptr<GadgetButton>> buttons;
    };

    const Content& getContent() const { return content; }
    const juce::Viewport& getViewport() const { return viewport; }

    static juce::String actionLabel (const juce::String& kind);
    static juce::Colour actionColour (const juce::String& kind);
    static juce::Colour bubbleColour (const juce::String& role);

private:
    /** The bubble's text laid out, taken from the last layout when it was made for the same entry,
        text, role and width. */
    Bubble makeBubble (const juce::ValueTree& entry, const juce::String& role, float textWidth, std::vector<Bubble>& previous,
                       size_t& nextPrevious) const;
    float addActionButtons (const juce::StringArray& kinds, float x, float y);
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int) override;

    State state;
    juce::ValueTree tree;
    juce::Viewport viewport;
    Content content;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ChatMessageList)
};
} // namespace nvk
