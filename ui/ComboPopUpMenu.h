#pragma once

#include "ui/ComboItem.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace ui
{
/** The list of a drop-down selector, shown as a temporary desktop window under the box. */
class ComboPopUpMenu : public juce::Component
{
public:
    /** One row of the list. */
    class OptionRect : public juce::Component
    {
    public:
        std::function<void()> onClick;
        bool hover = false;
        juce::String id;
        juce::String label;

        OptionRect (juce::String itemId, juce::String itemLabel);

        void paint (juce::Graphics&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OptionRect)
    };

    std::function<void()> onDismiss;
    std::function<void (ComboItem)> onSelect;
    int rowHeight = 20;

    explicit ComboPopUpMenu (const std::vector<ComboItem>* comboItems);

    /** Rebuilds the rows from the items as they are now. */
    void buildOptionRects();
    /** Builds the rows and puts the list on the desktop under the box. */
    void show (juce::Rectangle<int> comboScreenBounds);

    const std::vector<std::unique_ptr<OptionRect>>& getOptionRects() const { return optionRects; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    const std::vector<ComboItem>* items;
    std::vector<std::unique_ptr<OptionRect>> optionRects;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ComboPopUpMenu)
};
} // namespace ui
