/*
 * Shows a selector's items as rows in a temporary desktop window. Showing it builds the rows from
 * the caller's item vector, sizes and places the window, then puts it on the desktop. A press on a
 * row travels through its onClick to onSelect with the item; the list does not close itself but
 * leaves that to its owner.
 */
#include "ComboPopUpMenu.h"

#include "ui/Painters.h"

namespace ui
{
ComboPopUpMenu::OptionRect::OptionRect (juce::String itemId, juce::String itemLabel)
    : id (std::move (itemId)), label (std::move (itemLabel))
{
}

void ComboPopUpMenu::OptionRect::paint (juce::Graphics& g)
{
    if (hover)
        g.fillAll (juce::Colour (0x33ffffff));
    g.setColour (juce::Colours::white);
    g.drawText (label, getLocalBounds().reduced (4), juce::Justification::centredLeft, false);
}

void ComboPopUpMenu::OptionRect::mouseEnter (const juce::MouseEvent&)
{
    hover = true;
    repaint();
}

void ComboPopUpMenu::OptionRect::mouseExit (const juce::MouseEvent&)
{
    hover = false;
    repaint();
}

void ComboPopUpMenu::OptionRect::mouseDown (const juce::MouseEvent&)
{
    // A pick deletes this row: run a copy of the callback and touch nothing afterwards.
    if (auto click = onClick)
        click();
}

ComboPopUpMenu::ComboPopUpMenu (const std::vector<ComboItem>* comboItems)
    : items (comboItems)
{
}

void ComboPopUpMenu::buildOptionRects()
{
    for (auto& row : optionRects)
        removeChildComponent (row.get());
    optionRects.clear();

    for (const auto& item : *items)
    {
        auto row = std::make_unique<OptionRect> (item.id, item.label);
        // The item is captured by value, so the row's pick does not depend on the vector staying
        // unchanged.
        row->onClick = [this, item]
        {
            if (auto select = onSelect)
                select (item);
        };
        addAndMakeVisible (*row);
        optionRects.push_back (std::move (row));
    }
    // Called directly because a later setBounds with the same size would not lay out the new rows.
    resized();
}

void ComboPopUpMenu::show (juce::Rectangle<int> comboScreenBounds)
{
    // The rows come first because the height is counted from them: five rows of 20 px make 100.
    buildOptionRects();
    setBounds (gfx::placeMenuOnDisplays ({ comboScreenBounds.getX(), comboScreenBounds.getBottom(), comboScreenBounds.getWidth(),
                                           juce::jmax (0, rowHeight * (int) optionRects.size()) }, comboScreenBounds));
    addToDesktop (juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowHasDropShadow);
    setVisible (true);
    setAlwaysOnTop (true);
}

void ComboPopUpMenu::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff333333));
}

void ComboPopUpMenu::resized()
{
    for (size_t i = 0; i < optionRects.size(); ++i)
        optionRects[i]->setBounds (0, rowHeight * (int) i, getWidth(), rowHeight);
}

void ComboPopUpMenu::mouseDown (const juce::MouseEvent& e)
{
    // Rows receive the presses that land on them, so this handles a press delivered to the list
    // from outside its bounds.
    if (! getLocalBounds().contains (e.getPosition()) && onDismiss)
        onDismiss();
}
} // namespace ui
