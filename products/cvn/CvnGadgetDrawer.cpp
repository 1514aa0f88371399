/*
 * Lays out the glissando options in four titled rows. One table holds the label, property, default
 * and place of each toggle; the constructor and resized() walk it by index, so row i of the table
 * always describes toggles[i].
 */
#include "products/cvn/CvnGadgetDrawer.h"

#include "products/cvn/CvnIds.h"
#include "products/cvn/CvnUiParts.h"
#include "ui/Fonts.h"

namespace cvn
{
namespace
{
struct CvnDrawerToggle
{
    const char* label;
    // A reference, not a copy, so the identifier must live as long as the static table.
    const juce::Identifier& property;
    bool fallback;
    juce::Rectangle<int> bounds;
};

// The size must equal that of the toggles array in the class, since the loops index both with the
// table's size.
const std::array<CvnDrawerToggle, 5>& cvnDrawerToggles()
{
    static const std::array<CvnDrawerToggle, 5> table { {
        { "Gliss.", ids::writeGlissWord, false, { 135, 35, 50, 30 } },
        { "Add Beams", ids::nonWrittenAddBeams, true, { 15, 100, 80, 30 } },
        { "Keep Head", ids::noSpellKeepNoteHead, false, { 115, 100, 80, 30 } },
        { "Slur", ids::slur, true, { 135, 165, 60, 30 } },
        { "Write Playback", ids::writePlayback, true, { 15, 230, 100, 30 } },
    } };
    return table;
}
} // namespace

// The beams widget gets the member state, because stateTree has already been moved from.
CvnGadgetDrawer::CvnGadgetDrawer (juce::ValueTree stateTree)
    : state (std::move (stateTree)), beamsWidget (std::make_unique<CvnBeamsWidget> (state))
{
    addAndMakeVisible (*beamsWidget);
    addAndMakeVisible (lineTypeWidget);
    for (size_t i = 0; i < cvnDrawerToggles().size(); ++i)
    {
        const auto& entry = cvnDrawerToggles()[i];
        toggles[i].text = entry.label;
        bindFlag (toggles[i], state, entry.property, entry.fallback);
        addAndMakeVisible (toggles[i]);
    }
}

GadgetButton* CvnGadgetDrawer::getToggle (const juce::String& label)
{
    // Matches the label exactly, including the dot in "Gliss."; an unknown label gives nullptr.
    for (auto& toggle : toggles)
        if (toggle.text == label)
            return &toggle;
    return nullptr;
}

void CvnGadgetDrawer::resized()
{
    beamsWidget->setBounds (15, 35, 100, 30);
    lineTypeWidget.setBounds (15, 165, 100, 30);
    for (size_t i = 0; i < cvnDrawerToggles().size(); ++i)
        toggles[i].setBounds (cvnDrawerToggles()[i].bounds);
}

void CvnGadgetDrawer::paint (juce::Graphics& g)
{
    gfx::setFont (g, 25);
    g.setColour (juce::Colour (headingColour));
    const auto heading = [&] (const char* text, int row, int side)
    {
        // Rows start at 10, 75, 140 and 205, each 25 above its controls at 35, 100, 165 and 230.
        // Changing rowPitch means moving those fixed bounds too.
        const juce::Rectangle<float> area (15.0f, 10.0f + rowPitch * (float) row, (float) getWidth() - 40.0f, 20.0f);
        g.drawText (text, area, juce::Justification (side | juce::Justification::verticallyCentred), true);
    };
    heading ("BEAMS", 0, juce::Justification::left);
    heading ("TEXT", 0, juce::Justification::right);
    heading ("NON WRITTEN-OUT", 1, juce::Justification::left);
    heading ("LINES", 2, juce::Justification::left);
    heading ("PLAYBACK", 3, juce::Justification::left);
}
} // namespace cvn
