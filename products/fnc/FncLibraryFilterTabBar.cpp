/*
 * Shows a column of tabs that choose which first letter the library list is filtered by. A click
 * only writes filterLetter into the library tree; the tree's change message then leads back to
 * refreshTabs, which works out the look of the tabs from the tree. The same message reaches
 * FncLibraryWidget, so the list follows without a call from here.
 */
#include "products/fnc/FncLibraryFilterTabBar.h"

#include "products/fnc/FncIds.h"
#include "ui/Painters.h"

namespace fnc
{
const juce::StringArray& FncLibraryFilterTabBar::letters()
{
    static const juce::StringArray all { "", "C", "D", "E", "F", "G", "A", "B" };
    return all;
}

FncLibraryFilterTabBar::FncLibraryFilterTabBar (juce::ValueTree libraryTree) : library (std::move (libraryTree))
{
    buildTabs();
    refreshTabs();
    library.addListener (this);
}

FncLibraryFilterTabBar::~FncLibraryFilterTabBar()
{
    library.removeListener (this);
}

void FncLibraryFilterTabBar::buildTabs()
{
    tabs.clear();
    for (const auto& letter : letters())
    {
        auto tab = std::make_unique<Tab> (letter);
        // The letter is captured by value, as the lambda outlives this loop.
        tab->onClick = [this, letter] { library.setProperty (ids::filterLetter, letter, nullptr); };
        addAndMakeVisible (*tab);
        tabs.push_back (std::move (tab));
    }
}

void FncLibraryFilterTabBar::refreshTabs()
{
    // A missing filter reads as empty text, which selects the tab with the empty letter.
    const auto filter = library[ids::filterLetter].toString();
    // getChildWithName creates nothing: without a list the loop below finds no items and the tabs
    // stay dark.
    const auto list = library.getChildWithName (ids::itemList);
    for (auto& tab : tabs)
    {
        tab->selected = tab->letter == filter;
        tab->hasEntries = false;
        for (const auto& item : list)
            if (item.hasType (ids::item) && item[ids::storeName].toString().startsWith (tab->letter))
                tab->hasEntries = true;
        tab->repaint();
    }
}

void FncLibraryFilterTabBar::resized()
{
    // Integer division can leave a rest at the bottom: 170 pixels over 8 tabs give 21 each and 2
    // unused. The max keeps the divisor above zero when there are no tabs.
    const int h = getHeight() / std::max (1, (int) tabs.size());
    for (size_t k = 0; k < tabs.size(); ++k)
        tabs[k]->setBounds (0, (int) k * h, getWidth(), h);
}

void FncLibraryFilterTabBar::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == ids::filterLetter)
        refreshTabs();
}

void FncLibraryFilterTabBar::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree&)
{
    if (parent.hasType (ids::itemList))
        refreshTabs();
}

void FncLibraryFilterTabBar::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int)
{
    if (parent.hasType (ids::itemList))
        refreshTabs();
}

void FncLibraryFilterTabBar::Tab::paint (juce::Graphics& g)
{
    auto text = juce::Colour (0xffffffff), back = juce::Colour (0xff666666);
    // A tab without entries ignores hovering, and the selected colours below override both cases.
    if (! hasEntries)
    {
        // Dimmer than a group with entries, yet readable: over 5:1 on its dark ground.
        text = juce::Colour (0xff8c8c8c);
        back = juce::Colour (0xff111111);
    }
    else if (isMouseOver())
    {
        text = text.brighter (0.5f);
        back = back.brighter (0.5f);
    }
    if (selected)
    {
        text = juce::Colour (0xff333333);
        back = juce::Colour (0xfff7bd77);
    }
    const auto area = getLocalBounds().toFloat();
    g.setColour (back);
    gfx::fillRoundedRect (g, area, 3.0f, true, false, true, false);
    g.setColour (juce::Colour (0xff111111));
    gfx::drawRoundedRect (g, area, 3.0f, 1.0f, true, false, true, false);
    g.setColour (text);
    g.drawText (letter.isEmpty() ? "All" : letter, getLocalBounds(), juce::Justification::centred, false);
}

void FncLibraryFilterTabBar::Tab::mouseDown (const juce::MouseEvent&)
{
    if (onClick)
        onClick();
}
} // namespace fnc
