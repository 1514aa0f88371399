#pragma once

#include "products/otr/OtrStemView.h"
#include "ui/ScrollBar.h"
#include "ui/ScrollModel.h"

namespace otr
{
/** The stems of the score's list, one row each in list order, with a scroll bar. */
class OtrStemListView final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit OtrStemListView (juce::ValueTree scoreState);
    ~OtrStemListView() override;

    static constexpr int rowHeight = 25, scrollBarWidth = 20;

    /** Asked for with a stem's id when its row's remove button is clicked. */
    std::function<void (int stemId)> onRemove;

    /** A row for every stem of the list. */
    void rebuild();

    int getNumRows() const { return static_cast<int> (rows.size()); }
    OtrStemView* getRow (int index) const;
    ui::ScrollBar& getScrollBar() { return scrollBar; }
    const ScrollModel& getScrollModel() const { return scrollModel; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void addStemView (juce::ValueTree stemTree);
    void layoutRows();

    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { rebuild(); }
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int) override;
    void valueTreeRedirected (juce::ValueTree&) override { rebuild(); }

    juce::ValueTree scoreState;
    std::vector<std::unique_ptr<OtrStemView>> rows;
    ui::ScrollBar scrollBar;
    ScrollModel scrollModel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OtrStemListView)
};
} // namespace otr
