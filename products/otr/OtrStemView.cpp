/*
 * Shows one stem and writes the user's edits straight back to its tree. A tick or a finished
 * rename sets a property, the tree's listener callback then runs refresh, and that brings the
 * light, the tick box and the painted name up to date. A press on the name shows the text field
 * over it; Return or loss of focus stores the text, Escape drops it.
 */
#include "products/otr/OtrStemView.h"

#include "products/otr/OtrCodec.h"

namespace otr
{
namespace
{
constexpr juce::uint32 stemInk = 0xff333333;

struct LedLook
{
    int state;
    bool blinking;
};

LedLook ledLookFor (StemStatus status)
{
    switch (status)
    {
        // Cued and Processing share light state 2; only the blinking tells them apart.
        case StemStatus::Cued: return { 2, false };
        case StemStatus::Processing: return { 2, true };
        case StemStatus::Failed: return { 3, false };
        case StemStatus::Exported: return { 1, false };
        // Idle, like a value outside the enum, gets the look after the switch: state 0, steady.
        case StemStatus::Idle: break;
    }
    return { 0, false };
}
} // namespace

OtrStemView::OtrStemView (OtrScoreState::Stem s) : stem (std::move (s))
{
    tickBox.checkColour = juce::Colour (0xff111111);
    tickBox.onChange = [this] (ui::CheckBox::State chosen) { stem.setSelected (chosen == ui::CheckBox::Ticked); };
    led.customColour = juce::Colour (0xff00dd37);
    removeButton.onClick = [this]
    {
        if (onRemove)
            onRemove (stem.getId());
    };
    renameField.onReturnKey = [this] { finishRename(); };
    renameField.onFocusLost = [this] { finishRename(); };
    renameField.onEscapeKey = [this] { cancelRename(); };
    for (auto* child : std::initializer_list<juce::Component*> { &tickBox, &led, &removeButton })
        addAndMakeVisible (child);
    addChildComponent (renameField);
    stem.tree.addListener (this);
    refresh();
}

OtrStemView::~OtrStemView()
{
    stem.tree.removeListener (this);
}

void OtrStemView::refresh()
{
    led.setBlinking (false);
    const auto look = ledLookFor (stem.getStatus());
    led.setState (look.state);
    led.setBlinking (look.blinking);
    led.repaint();
    tickBox.setState (stem.isSelected() ? ui::CheckBox::Ticked : ui::CheckBox::Unticked);
    tickBox.repaint();
    repaint();
}

void OtrStemView::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == OtrScoreState::exportStatus || property == OtrScoreState::name || property == OtrScoreState::selected)
        refresh();
}

juce::Rectangle<int> OtrStemView::getNameArea() const
{
    // The 70 pixels taken off leave room for the three controls on the right: at width 200 the
    // area runs from 5 to 135 and the tick box starts at 144.
    return { 5, 5, std::max (getWidth() - 70, 0), std::max (getHeight() - 10, 0) };
}

void OtrStemView::mouseDown (const juce::MouseEvent& e)
{
    if (! getNameArea().contains (e.getPosition()))
        return;
    // The field starts from the stored name, so text left from a cancelled rename does not come
    // back.
    renameField.setText (stem.getName(), false);
    renameField.setVisible (true);
    renameField.grabKeyboardFocus();
}

void OtrStemView::finishRename()
{
    // Hiding a focused field can make it lose the focus, which calls this again; the check
    // prevents a second store, and keeps a cancelled rename from being stored.
    if (! renameField.isVisible())
        return;
    renameField.setVisible (false);
    // The name becomes the audio file's name: it may hold no character a file name cannot.
    stem.setName (legalStemName (renameField.getText()));
}

void OtrStemView::cancelRename()
{
    renameField.setVisible (false);
}

void OtrStemView::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xfffde15a));
    g.setColour (juce::Colour (0x99ffffff));
    g.fillRoundedRectangle (juce::Rectangle<float> (2.0f, 2.0f, (float) getWidth() - 4.0f, 1.0f), 1.0f);
    g.setColour (juce::Colour (stemInk));
    g.drawRect (getLocalBounds(), 1);
    g.drawText (stem.getName(), getNameArea(), juce::Justification::centredLeft, true);
}

void OtrStemView::resized()
{
    renameField.setBounds (getNameArea());
    const int w = getWidth(), h = getHeight();
    tickBox.setBounds (w - 56, (h - 12) / 2, 12, 12);
    led.setBounds (w - 40, (h - 20) / 2, 20, 20);
    removeButton.setBounds (w - 18, (h - 15) / 2, 15, 15);
}
} // namespace otr
