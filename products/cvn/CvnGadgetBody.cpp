/*
 * Builds and lays out the harp panel's body. The "Written-out" button is bound to the state tree,
 * while the apply and diagram buttons only call out to whoever set the callbacks, and the options
 * button toggles the owner's drawer.
 */
#include "products/cvn/CvnGadgetBody.h"

#include "products/cvn/CvnIds.h"
#include "products/cvn/CvnUiParts.h"
#include "ui/Fonts.h"
#include "ui/Painters.h"

namespace cvn
{
CvnGadgetBody::CvnGadgetBody (IGadget& owner, juce::ValueTree stateTree)
    : GadgetBody (owner), state (std::move (stateTree)), gadget (owner), banner (bannerImage())
{
    addAndMakeVisible (pedalboard);

    optionsButton.text = "Options";
    optionsButton.onClick = [this] { gadget.toggleDrawer(); };
    optionsButton.onPaint = [this] (juce::Graphics& g)
    {
        // Centres the 8 pixel arrow vertically: at the button height of 18, m is 5, with 5 pixels
        // left below.
        const auto m = (float) (optionsButton.getHeight() - 8) / 2.0f;
        gfx::fillArrowLeft (g, 2.0f * m, m, 6.0f, 8.0f, juce::Colours::white.withAlpha (0.5f));
    };
    writtenOutButton.text = "Written-out";
    bindFlag (writtenOutButton, state, ids::spell, true);
    applyButton.text = "Apply";
    applyButton.onClick = [this]
    {
        if (onApply)
            onApply();
    };
    insertDiagramButton.text = "Insert Diagram";
    insertDiagramButton.onClick = [this]
    {
        if (onInsertDiagram)
            onInsertDiagram();
    };
    for (auto* b : { &optionsButton, &writtenOutButton, &applyButton, &insertDiagramButton })
        addAndMakeVisible (*b);
    addAndMakeVisible (diagram);
}

void CvnGadgetBody::resized()
{
    const auto x = juce::roundToInt (getInnerArea().getX());
    const int w = getWidth(), h = getHeight();
    pedalboard.setBounds (20, 60, 220, 100);
    // The lower controls hang from the bottom edge. At a height of 306, the options button starts
    // at 196, the written-out button at 221 and the apply button at 256, ending 10 pixels above
    // the edge.
    optionsButton.setBounds (x + 10, h - 110, 100, 18);
    writtenOutButton.setBounds (x + 10, h - 85, 100, 30);
    applyButton.setBounds (x + 10, h - 50, 100, 40);
    diagram.setBounds (w - 110, h - 100, 100, 50);
    insertDiagramButton.setBounds (w - 110, h - 40, 100, 30);
}

void CvnGadgetBody::paintOverlay (juce::Graphics& g)
{
    g.drawImageAt (banner, 8, 14);
    gfx::setFont (g, 7);
    // Keeps the typeface just set and changes only its height, so it must follow that call.
    g.setFont (g.getCurrentFont().withHeight (18.0f));
    g.setColour (juce::Colour (headingColour));
    const auto inner = getInnerArea();
    // Both titles share this row, one at each end.
    const juce::Rectangle<float> row (inner.getX() + 10.0f, inner.getY() + 160.0f, (float) getWidth() - 20.0f, 20.0f);
    g.drawText ("GLISSANDO", row, juce::Justification::centredLeft, true);
    g.drawText ("DIAGRAM", row, juce::Justification::centredRight, true);
}
} // namespace cvn
