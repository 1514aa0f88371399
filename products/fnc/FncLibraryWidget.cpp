/*
 * Lists the stored chords whose names start with the current filter letter, beside the letter
 * tabs. The list is a view of the library tree: a change of filter, an added item or a removed one
 * throws the entry widgets away, builds new ones and lays them out again. Clicks go out through
 * onItemSelected, and a confirmed removal changes the tree, which comes back here as a change
 * message.
 */
#include "products/fnc/FncLibraryWidget.h"

#include "products/fnc/FncIds.h"
#include "ui/Dialogs.h"

namespace fnc
{
FncLibraryWidget::FncLibraryWidget (juce::ValueTree libraryTree) : library (std::move (libraryTree))
{
    viewport.setViewedComponent (&content, false);
    viewport.setScrollBarsShown (true, false);
    addAndMakeVisible (viewport);
    buildItemsWithFilter();
    layoutItems();
    library.addListener (this);
    addAndMakeVisible (tabBar);
}

FncLibraryWidget::~FncLibraryWidget()
{
    library.removeListener (this);
}

juce::ValueTree FncLibraryWidget::itemList()
{
    return library.getOrCreateChildWithName (ids::itemList, nullptr);
}

void FncLibraryWidget::buildItemsWithFilter()
{
    // Destroys the old entry widgets; the new ones have no bounds until layoutItems runs, so
    // callers call it next.
    items.clear();
    const auto filter = library[ids::filterLetter].toString();
    for (auto item : itemList())
    {
        if (! item.hasType (ids::item) || ! item[ids::storeName].toString().startsWith (filter))
            continue;
        auto widget = std::make_unique<FncLibraryItemWidget> (item);
        widget->onClick = [this, item]
        {
            if (onItemSelected)
                onItemSelected (item);
        };
        widget->onRemove = [this, item] { askToRemove (item); };
        content.addAndMakeVisible (*widget);
        items.push_back (std::move (widget));
    }
}

void FncLibraryWidget::askToRemove (juce::ValueTree item)
{
    const auto name = item[ids::storeName].toString();
    // The answer handler holds tree handles and not this widget, so it works on the same nodes
    // even if the list was rebuilt meanwhile.
    gfx::confirm ("Remove chord '" + name + "'?", [list = itemList(), item]() mutable { list.removeChild (item, nullptr); }, this);
}

void FncLibraryWidget::layoutItems()
{
    int y = 5;
    for (auto& widget : items)
    {
        widget->setBounds (5, y, getWidth() - itemRightMargin, itemHeight);
        y += itemHeight + 3;
    }
    // Three entries stand at y 5, 28 and 51 and give a content height of 74.
    content.setSize (getWidth(), y);
}

void FncLibraryWidget::resized()
{
    tabBar.setBounds (0, tabBarTop, tabBarWidth, getHeight() - tabBarBottomGap - tabBarTop);
    viewport.setBounds (tabBarWidth, 0, getWidth() - tabBarWidth, getHeight());
    layoutItems();
}

void FncLibraryWidget::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff111111));
    g.fillRoundedRectangle (viewport.getBounds().toFloat(), 5.0f);
}

void FncLibraryWidget::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property != ids::filterLetter)
        return;
    buildItemsWithFilter();
    layoutItems();
}

void FncLibraryWidget::valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child)
{
    if (! parent.hasType (ids::itemList))
        return;
    if (child.hasType (ids::item))
    {
        juce::String letter;
        const auto name = child[ids::storeName].toString();
        // "Bb7" gives B; a name that starts with none of the letters leaves the filter empty,
        // which lets all items through.
        for (const auto& candidate : FncLibraryFilterTabBar::letters())
            if (candidate.isNotEmpty() && name.startsWith (candidate))
            {
                letter = candidate;
                break;
            }
        // Setting the filter rebuilds the list only when it changes.
        library.setProperty (ids::filterLetter, letter, nullptr);
    }
    // Still needed when the new entry's letter was already the filter, since no property change is
    // sent then.
    buildItemsWithFilter();
    layoutItems();
}

void FncLibraryWidget::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int)
{
    if (! parent.hasType (ids::itemList))
        return;
    buildItemsWithFilter();
    layoutItems();
}
} // namespace fnc
