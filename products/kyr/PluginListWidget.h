#pragma once

#include "products/kyr/CatalogEntry.h"
#include "ui/CheckBox.h"
#include "ui/GadgetButton.h"

#include <functional>
#include <set>
#include <vector>

namespace kyr
{
/** One of the scan-list window's two lists: a row per plug-in with its selection box, name,
    kind and load badges, vendor and a Reveal button. The widget keeps its own selection, toggled
    by clicks, and marks rows with a pending change by a dot. */
class PluginListWidget : public juce::Component, public juce::ListBoxModel
{
public:
    /** The row's Reveal button, which shows the plug-in file in the file browser. */
    class RevealRowComponent : public juce::Component
    {
    public:
        RevealRowComponent();
        void setPath (const juce::String& newPath);
        const juce::String& getPath() const noexcept { return path; }
        GadgetButton& getButton() noexcept { return button; }
        void resized() override;

    private:
        juce::String path;
        GadgetButton button;
    };

    static constexpr int rowHeight = 44;

    PluginListWidget();
    ~PluginListWidget() override;

    /** Called after every change of the selection and after every setRows. */
    std::function<void()> onSelectionChanged;

    /** 0: available plug-ins, 1: blacklisted ones; only chooses the empty text. */
    void setListKind (int kind);
    void setRows (std::vector<CatalogEntry> newRows, std::set<juce::String> newMarkedIds);
    juce::StringArray getSelectedIds() const;
    void clearSelection();
    void selectAll (bool shouldSelect);
    ui::CheckBox::State getSelectAllState() const;
    const std::vector<CatalogEntry>& getRows() const noexcept { return rows; }
    juce::ListBox& getListBox() noexcept { return listBox; }

    /** The width of a badge: its text in font 26, rounded up, plus 12. */
    static int badgeWidth (const juce::String& text);

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    juce::Component* refreshComponentForRow (int row, bool selected, juce::Component* existing) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

private:
    void selectionChanged();

    int listKind = 0;
    std::vector<CatalogEntry> rows;
    std::set<juce::String> markedIds;
    juce::ListBox listBox;
    std::set<int> selectedRows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginListWidget)
};
} // namespace kyr
