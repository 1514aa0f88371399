#pragma once

#include "products/fnc/FncLibraryFilterTabBar.h"
#include "products/fnc/FncLibraryItemWidget.h"

namespace fnc
{
/** The library: letter tabs and a scrolling list of the stored chords that pass the filter.
    A new entry switches the filter to its letter. */
class FncLibraryWidget final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit FncLibraryWidget (juce::ValueTree libraryTree);
    ~FncLibraryWidget() override;

    std::function<void (juce::ValueTree item)> onItemSelected;

    void buildItemsWithFilter();
    void layoutItems();
    /** Asks whether to remove the entry and removes it on "Yes". */
    void askToRemove (juce::ValueTree item);

    int getNumItemWidgets() const { return (int) items.size(); }
    FncLibraryItemWidget& getItemWidget (int index) { return *items[(size_t) index]; }
    FncLibraryFilterTabBar& getTabBar() noexcept { return tabBar; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    static constexpr int tabBarWidth = 25, tabBarTop = 10, tabBarBottomGap = 20, itemHeight = 20, itemRightMargin = 50;

private:
    juce::ValueTree itemList();
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int) override;

    juce::ValueTree library;
    std::vector<std::unique_ptr<FncLibraryItemWidget>> items;
    juce::Component content;
    juce::Viewport viewport;
    FncLibraryFilterTabBar tabBar { library };
};
} // namespace fnc
