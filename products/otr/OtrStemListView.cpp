/*
 * Keeps one row component per stem in the score's tree and scrolls them. Adding or removing a
 * stem, or redirecting the tree, rebuilds the rows, while changes to a stem's own values are left
 * to its row. Scrolling goes from the bar to the scroll model, whose onChange moves the thumb and
 * places the rows again.
 */
#include "products/otr/OtrStemListView.h"

namespace otr
{
OtrStemListView::OtrStemListView (juce::ValueTree state) : scoreState (std::move (state))
{
    scrollBar.setVertical (true);
    scrollBar.onScroll = [this] (float position) { scrollModel.setPosition (position); };
    scrollModel.onChange = [this] (float position, float view, float content)
    {
        scrollBar.setRange (content, view);
        scrollBar.setPosition (position);
        scrollBar.updateThumb();
        layoutRows();
    };
    addAndMakeVisible (scrollBar);
    scoreState.addListener (this);
    rebuild();
}

OtrStemListView::~OtrStemListView()
{
    scoreState.removeListener (this);
}

OtrStemView* OtrStemListView::getRow (int index) const
{
    return index >= 0 && index < getNumRows() ? rows[static_cast<size_t> (index)].get() : nullptr;
}

void OtrStemListView::valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree&, int)
{
    // A parent equal to the score tree covers the removal of the whole list.
    if (parent.hasType (OtrScoreState::STEM_LIST) || parent == scoreState)
        rebuild();
}

void OtrStemListView::rebuild()
{
    // A name being typed when the list changes is kept, as if the field had lost the focus.
    for (auto& row : rows)
        if (row->isRenaming())
            row->finishRename();
    rows.clear();
    for (const auto& child : scoreState.getChildWithName (OtrScoreState::STEM_LIST))
        if (child.hasType (OtrScoreState::STEM))
            addStemView (child);
    scrollModel.setContentLength ((float) (getNumRows() * rowHeight));
    // Called directly, so that the new rows get their bounds even if the model reports no change.
    layoutRows();
}

void OtrStemListView::addStemView (juce::ValueTree stemTree)
{
    auto row = std::make_unique<OtrStemView> (OtrScoreState::Stem (std::move (stemTree)));
    // If the handler removes the stem, rebuild destroys this row during the call, so nothing may
    // follow it here.
    row->onRemove = [this] (int stemId)
    {
        if (onRemove)
            onRemove (stemId);
    };
    addAndMakeVisible (*row);
    rows.push_back (std::move (row));
}

void OtrStemListView::layoutRows()
{
    const int top = juce::roundToInt (scrollModel.getPosition());
    // Scrolled to 30, row 2 sits at 2 * 25 - 30 = 20.
    for (int i = 0; i < getNumRows(); ++i)
        rows[static_cast<size_t> (i)]->setBounds (0, i * rowHeight - top, std::max (getWidth() - scrollBarWidth, 0), rowHeight);
}

void OtrStemListView::resized()
{
    layoutRows();
    scrollBar.setBounds (getWidth() - scrollBarWidth, 0, scrollBarWidth, getHeight());
    scrollModel.setViewLength ((float) getHeight());
}

void OtrStemListView::paint (juce::Graphics& g)
{
    g.setGradientFill (juce::ColourGradient::horizontal (juce::Colour (0xff666666), 0.0f, juce::Colour (0xff333333), (float) getWidth()));
    g.fillAll();
}
} // namespace otr
