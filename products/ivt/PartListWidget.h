#pragma once

#include "products/ivt/PartItemWidget.h"

namespace ivt
{
/** The rows of the part list, one per "PART_ITEM" in list order, 25 px each; rebuilt whenever a
    part is added or removed. Message thread only. */
class PartListWidget final : public juce::Component, private juce::ValueTree::Listener
{
public:
    PartListWidget (ScoreState scoreState, IProductActionSender& sender, PathOpener opener);
    ~PartListWidget() override;

    void rebuild();

    int getNumRows() const { return (int) rows.size(); }
    PartItemWidget& getRow (int index) { return *rows[(size_t) index]; }

    void resized() override;
    void paint (juce::Graphics& g) override;

    static constexpr int rowHeight = 25;

private:
    void layoutRows();
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { rebuild(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { rebuild(); }
    void valueTreeRedirected (juce::ValueTree&) override { rebuild(); }

    ScoreState score;
    juce::ValueTree listenedTree;
    IProductActionSender& sender;
    PathOpener pathOpener;
    std::vector<std::unique_ptr<PartItemWidget>> rows;
};
} // namespace ivt
