#pragma once

#include "products/hvr/SignatureSlot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace hvr
{
/** The frame around one placed accidental (the view draws the glyph behind it), with a remove
    button that shows while the mouse is over it. */
class SlotWidget final : public juce::Component
{
public:
    /** A round button with a cross. */
    class RemoveButton final : public juce::Component
    {
    public:
        std::function<void()> onClick;

        void paint (juce::Graphics& g) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;

    private:
        bool hovered = false;
    };

    explicit SlotWidget (SignatureSlot slot);

    std::function<void (SignatureSlot)> onRemove;

    const SignatureSlot& getSlot() const noexcept { return slot; }
    RemoveButton& getRemoveButton() noexcept { return removeButton; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent& e) override;

private:
    SignatureSlot slot;
    RemoveButton removeButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SlotWidget)
};
} // namespace hvr
