/*
 * Keeps a select-all box and a part list in step both ways: a change of the box is passed to the
 * score, and the tree's callbacks count the parts again to set the box. Construction ends with
 * such a count, so the box is right before the first change.
 */
#include "products/ivt/Drawer.h"

#include "products/ivt/IvtColours.h"
#include "ui/Fonts.h"

namespace ivt
{
Drawer::Drawer (ScoreState scoreState, IProductActionSender& sender, PathOpener opener)
    : score (std::move (scoreState)), listenedTree (score.getTree()), viewport (score, sender, std::move (opener))
{
    checkBox.checkColour = juce::Colour (0xff111111);
    checkBox.onChange = [this] (ui::CheckBox::State state) { score.setAllSelected (state == ui::CheckBox::Ticked); };
    addAndMakeVisible (checkBox);
    addAndMakeVisible (viewport);
    // Listeners belong to the ValueTree object they are added to, so that object is kept as a
    // member; a listener on a passing copy would be lost with it.
    listenedTree.addListener (this);
    refreshCheckBox();
}

Drawer::~Drawer()
{
    listenedTree.removeListener (this);
}

void Drawer::refreshCheckBox()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const int parts = score.partCount(), ticked = score.tickedCount();
    // Without parts both counts are 0 and the box has to stay unticked; 3 of 3 gives Ticked, 1 of
    // 3 Mixed.
    if (parts > 0 && parts == ticked)
        checkBox.setState (ui::CheckBox::Ticked);
    else
        checkBox.setState (ticked > 0 ? ui::CheckBox::Mixed : ui::CheckBox::Unticked);
    checkBox.repaint();
}

juce::Rectangle<int> Drawer::getSelectAllTextArea() const
{
    return { 52, 10, std::max (0, std::max (0, getWidth() - 72) - 20), 30 };
}

void Drawer::resized()
{
    checkBox.setBounds (25, 19, 12, 12);
    viewport.setBounds (20, 48, getWidth() - 40, getHeight() - 68);
}

void Drawer::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (backgroundColour));
    g.setColour (juce::Colour (colours::frame));
    gfx::setFont (g, 26);
    g.drawText ("SELECT ALL", getSelectAllTextArea(), juce::Justification::centredLeft, false);
}

void Drawer::mouseDown (const juce::MouseEvent& e)
{
    if (getSelectAllTextArea().contains (e.getPosition()))
        checkBox.toggle();
}

void Drawer::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree.hasType (ids::PART_ITEM) && (property == ids::selected || property == ids::exportStatus))
        refreshCheckBox();
}
} // namespace ivt
