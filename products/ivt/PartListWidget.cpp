/*
 * Keeps a column of row widgets that mirrors the score's items. When parts come or go, the rows
 * are thrown away and made anew; changes inside a part are left to its row.
 */
#include "products/ivt/PartListWidget.h"

namespace ivt
{
PartListWidget::PartListWidget (ScoreState scoreState, IProductActionSender& actionSender, PathOpener opener)
    : score (std::move (scoreState)), listenedTree (score.getTree()), sender (actionSender), pathOpener (std::move (opener))
{
    listenedTree.addListener (this);
    rebuild();
}

PartListWidget::~PartListWidget()
{
    listenedTree.removeListener (this);
}

void PartListWidget::rebuild()
{
    JUCE_ASSERT_MESSAGE_THREAD
    rows.clear();
    for (auto& item : score.items())
    {
        rows.push_back (std::make_unique<PartItemWidget> (item, sender, pathOpener));
        addAndMakeVisible (*rows.back());
    }
    setSize (getWidth(), rowHeight * getNumRows());
    // setSize calls resized just when the size changes, so a rebuild with the same number of rows
    // needs this call to place them.
    layoutRows();
}

void PartListWidget::layoutRows()
{
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->setBounds (0, rowHeight * (int) i, getWidth(), rowHeight);
}

void PartListWidget::resized()
{
    // The height follows from the row count, whatever the caller set. The nested resized call
    // finds it correct, so this ends after one round.
    if (getHeight() != rowHeight * getNumRows())
        setSize (getWidth(), rowHeight * getNumRows());
    layoutRows();
}

void PartListWidget::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff111111));
}
} // namespace ivt
