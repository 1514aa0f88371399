/*
 * Edits the transposition settings in the state tree and asks for the transposition itself. Each
 * option button only writes the tree; the change message calls refresh, which sets every button
 * from the stored values. The key goes its own way through keyEditor, which has a handle on the
 * same tree. Only the Transpose button leaves the widget, through onTranspose.
 */
#include "products/tml/TransposeWidget.h"

#include "products/tml/TmlColours.h"
#include "products/tml/TmlIds.h"
#include "products/tml/TmlOptionButtons.h"
#include "products/tml/TmlState.h"
#include "ui/Fonts.h"

namespace tml
{
// keyEditor is declared before state, so it is built from stateTree before the move empties it.
TransposeWidget::TransposeWidget (juce::ValueTree stateTree) : keyEditor (stateTree), state (std::move (stateTree))
{
    // Unlike the other pairs, the two notations have different on-colours.
    makeOptionPair (concert, nakai, "Concert", "Nakai Tab", colours::light.darker (0.25f), colours::panel);
    makeOptionPair (sameStaff, newStaff, "Same staff", "New Staff", colours::optionOn, colours::optionOn);
    makeOptionPair (above, below, "Above", "Below", colours::optionOn, colours::optionOn);
    makeOptionPair (small, normal, "Small", "Normal", colours::optionOn, colours::optionOn);
    transposeButton.text = "Transpose";
    wireButtons();
    addAndMakeVisible (keyEditor);
    for (auto* b : { &concert, &nakai, &sameStaff, &newStaff, &above, &below, &transposeButton })
        addAndMakeVisible (b);
    // The size of a new staff is kept and sent, but the host does not use it: it takes no room.
    for (auto* b : { &small, &normal })
        addChildComponent (b);
    // Shows the stored values before listening starts, because the listener reports later changes
    // only.
    refresh();
    state.addListener (this);
}

TransposeWidget::~TransposeWidget()
{
    state.removeListener (this);
}

void TransposeWidget::wireButtons()
{
    concert.onClick = [this] { TmlState (state).setDirection (Direction::Concert); };
    nakai.onClick = [this] { TmlState (state).setDirection (Direction::NakaiTab); };
    // The staff choice is a bool, not an enum: false is the same staff, true a new one.
    sameStaff.onClick = [this] { TmlState (state).setIntoNewPart (false); };
    newStaff.onClick = [this] { TmlState (state).setIntoNewPart (true); };
    above.onClick = [this] { TmlState (state).setNewPartPlace (Placement::Above); };
    below.onClick = [this] { TmlState (state).setNewPartPlace (Placement::Below); };
    small.onClick = [this] { TmlState (state).setNewPartSize (StaffSize::Small); };
    normal.onClick = [this] { TmlState (state).setNewPartSize (StaffSize::Normal); };
    transposeButton.onClick = [this]
    {
        // Must come before the callback, or the receiver would read the key stored before the
        // current typing.
        keyEditor.commitEdit();
        if (onTranspose)
            onTranspose();
    };
}

// Sets both buttons of each pair from the tree, so exactly one of them is on. Tree listeners run
// on the thread that writes, so the state has to be changed on the message thread.
void TransposeWidget::refresh()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const TmlState s (state);
    const bool intoNewPart = s.getIntoNewPart();
    sameStaff.setOn (! intoNewPart);
    newStaff.setOn (intoNewPart);
    above.setOn (s.getNewPartPlace() == Placement::Above);
    below.setOn (s.getNewPartPlace() == Placement::Below);
    small.setOn (s.getNewPartSize() == StaffSize::Small);
    normal.setOn (s.getNewPartSize() == StaffSize::Normal);
    concert.setOn (s.getDirection() == Direction::Concert);
    nakai.setOn (s.getDirection() == Direction::NakaiTab);
    // Place and size matter only for a new staff, so their active flag follows that choice. Their
    // on-states are still set above, so the stored choice is kept while they are inactive.
    for (auto* b : { &above, &below, &small, &normal })
    {
        b->active = intoNewPart;
        b->repaint();
    }
    repaint();
}

// Changes only the label and remembers nothing: the caller must pass false to bring "Transpose"
// back.
void TransposeWidget::setPending (bool pending)
{
    transposeButton.text = pending ? "Waiting..." : "Transpose";
    transposeButton.repaint();
}

void TransposeWidget::resized()
{
    const int w = getWidth(), h = getHeight();
    const int c = w - 2 * sideMargin;
    // Rounds up where c / 2 rounds down, so the right button always reaches the margin. With c =
    // 201 both are 101 wide and the right one starts at 10 + 100, overlapping the left by one
    // pixel.
    const int half = c - c / 2;
    // Right-aligned, and narrowed to the content width when that is below 60.
    const int keyW = std::min (keyWidth, c);
    keyEditor.setBounds (sideMargin + c - keyW, 35, keyW, rowHeight);
    concert.setBounds (sideMargin, 95, half, rowHeight);
    nakai.setBounds (sideMargin + c / 2, 95, half, rowHeight);
    sameStaff.setBounds (sideMargin, 155, half, rowHeight);
    newStaff.setBounds (sideMargin + c / 2, 155, half, rowHeight);
    // The new staff's place shares the caption's row, on its right.
    above.setBounds (sideMargin + c / 2, 130, c / 4, rowHeight);
    // Takes the remainder, so rounding leaves no gap at the right: c = 203 gives 101 before the
    // pair, then 50 and 52.
    below.setBounds (sideMargin + c / 2 + c / 4, 130, c - c / 2 - c / 4, rowHeight);
    // Measured from the bottom, 10 above the edge, so it moves with the height while the rows keep
    // their places.
    transposeButton.setBounds ((w - 100) / 2, h - 40 - 10, 100, 40);
}

void TransposeWidget::paint (juce::Graphics& g)
{
    const int w = getWidth();
    g.setColour (colours::light);
    g.fillRect (1, 1, w - 2, getHeight() - 2);
    g.setColour (colours::dark);
    // Each caption is as high as a button row, so equal y values centre the text beside its
    // control.
    const auto row = [&] (const juce::String& text, int fontId, int y)
    {
        gfx::setFont (g, fontId);
        g.drawText (text, juce::Rectangle<int> (sideMargin, y, w - 2 * sideMargin, rowHeight), juce::Justification::centredLeft, true);
    };
    row ("TRANSPOSE", 25, 10);
    // Its y must match that of keyEditor in resized, just as "PLACEMENT" shares 130 with the Above
    // and Below buttons.
    row ("FLUTE KEY (e.g. \"F#4\")", 26, 35);
    row ("CONVERT TO", 25, 70);
    row ("PLACEMENT", 25, 130);
}

void TransposeWidget::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // The flute key is missing here because refresh shows nothing that depends on it.
    if (property == ids::transposeDirection || property == ids::transposeIntoNewPart || property == ids::transposeNewPartPlace
        || property == ids::transposeNewPartSize)
        refresh();
}
} // namespace tml
