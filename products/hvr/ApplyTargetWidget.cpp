/*
 * Shows the stored apply target as two half-width buttons. A press writes the choice into the
 * state; the tree then notifies this widget, and refresh sets both buttons from the stored value,
 * so a change made elsewhere is shown too.
 */
#include "products/hvr/ApplyTargetWidget.h"

#include "products/hvr/HvrIds.h"

namespace hvr
{
namespace
{
void styleHalf (GadgetButton& button, const juce::String& text, bool leftHalf)
{
    button.text = text;
    button.latching = 1;
    button.cornerSize = 8.0f;
    button.onColour = juce::Colour (0xffc69071);
    button.setCornersRounded (leftHalf, ! leftHalf, ! leftHalf, leftHalf);
}
} // namespace

ApplyTargetWidget::ApplyTargetWidget (State s) : state (s), tree (s.getTree())
{
    styleHalf (allStaves, "All Staves", true);
    styleHalf (selectedStaves, "Selected Staves", false);
    allStaves.onClick = [this] { state.setApplyTarget (ApplyTarget::AllStaves); };
    selectedStaves.onClick = [this] { state.setApplyTarget (ApplyTarget::SelectedStaves); };
    addAndMakeVisible (allStaves);
    addAndMakeVisible (selectedStaves);
    // The tree reports later changes only, so the value it already holds has to be shown here.
    refresh();
    tree.addListener (this);
}

ApplyTargetWidget::~ApplyTargetWidget()
{
    tree.removeListener (this);
}

void ApplyTargetWidget::resized()
{
    // Integer halves: at an odd width such as 221 each button gets 110 and the last column stays
    // empty.
    const int half = getWidth() / 2;
    allStaves.setBounds (0, 0, half, getHeight());
    selectedStaves.setBounds (half, 0, half, getHeight());
}

void ApplyTargetWidget::refresh()
{
    const bool selected = state.getApplyTarget() == ApplyTarget::SelectedStaves;
    allStaves.setOn (! selected);
    selectedStaves.setOn (selected);
}

void ApplyTargetWidget::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property)
{
    // The listener also hears changes in child nodes, so the node is compared as well as the
    // property.
    if (changed == tree && property == ids::applyTarget)
        refresh();
}
} // namespace hvr
