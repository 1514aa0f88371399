/*
 * Keeps seven sliders and the pedaling text of a shared state tree in step. A slider moved by the
 * user reports its letter and position, which are written into the text; the resulting tree change
 * then sets the sliders from the text and repaints. A change made elsewhere in the tree takes the
 * same way back. The sliders must exist before the first refresh, layout or paint, so the
 * constructor makes them first.
 */
#include "products/cvn/CvnPedalboard.h"

#include "products/cvn/CvnIds.h"
#include "products/cvn/CvnUiParts.h"
#include "ui/Fonts.h"

namespace cvn
{
CvnPedalboard::CvnPedalboard (juce::ValueTree stateTree)
    : state (std::move (stateTree)), sharpGlyph (sharpGlyphImage()), flatGlyph (flatGlyphImage())
{
    for (const auto& letter : letters)
    {
        auto slider = std::make_unique<CvnPedalboardSlider> (letter);
        slider->onChange = [this] (const juce::String& l, CvnPedalPosition p) { pedalChanged (l, p); };
        addAndMakeVisible (*slider);
        sliders[letter] = std::move (slider);
    }
    state.addListener (this);
    refresh();
}

CvnPedalboard::~CvnPedalboard()
{
    // The tree can outlive this component through other handles, so the listener must be taken off
    // here.
    state.removeListener (this);
}

CvnPedalboardSlider* CvnPedalboard::getSlider (const juce::String& letter) const
{
    const auto found = sliders.find (letter);
    return found == sliders.end() ? nullptr : found->second.get();
}

void CvnPedalboard::resized()
{
    for (int i = 0; i < letters.size(); ++i)
        sliders[letters[i]]->setBounds (pedalX (i), 0, sliderWidth, getHeight() - labelRowHeight);
}

void CvnPedalboard::paint (juce::Graphics& g)
{
    const int labelY = getHeight() - labelRowHeight;
    gfx::setFont (g, 7);
    for (int i = 0; i < letters.size(); ++i)
    {
        const int x = pedalX (i);
        g.setColour (juce::Colours::white);
        g.drawText (letters[i], juce::Rectangle<int> (x, labelY, sliderWidth, labelRowHeight), juce::Justification::centred, false);
        const auto position = sliders[letters[i]]->getPosition();
        // A natural pedal shows its letter without a sign.
        if (position == pedalSharp)
            g.drawImageAt (sharpGlyph, x + 15, getHeight() - 22);
        else if (position == pedalFlat)
            g.drawImageAt (flatGlyph, x + 16, getHeight() - 25);
    }
    // The third slider ends at 80 and the fourth starts at 100, so the separator at 90 stands in
    // the middle of the wider gap.
    g.setColour (juce::Colour (0x66000000));
    g.fillRect (90, 0, 1, getHeight() - 10);
}

void CvnPedalboard::pedalChanged (const juce::String& letter, CvnPedalPosition position)
{
    // The whole text is read, changed in one place and written back, which keeps the other six
    // pedals: with D moved to sharp, "-------" becomes "#------".
    auto pedaling = Pedaling::fromString (state[ids::pedaling].toString());
    pedaling.setPedal (letter, position);
    state.setProperty (ids::pedaling, pedaling.toString(), nullptr);
}

void CvnPedalboard::refresh()
{
    const auto pedaling = Pedaling::fromString (state[ids::pedaling].toString());
    // setPosition does not call onChange, so updating the sliders here cannot write to the state
    // again and loop.
    for (auto& [letter, slider] : sliders)
        slider->setPosition (pedaling.getPedal (letter));
    // The signs are painted by the board and not by the sliders, so the board needs its own
    // repaint.
    repaint();
}

void CvnPedalboard::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == ids::pedaling)
        refresh();
}
} // namespace cvn
