/*
 * Draws a toggle button whose value lives in the tempo state's ValueTree. A click only writes the
 * flipped property; the tree's change callback then refreshes the cached flag, places the icon and
 * repaints, so a change made elsewhere shows up in the same way.
 */
#include "products/lmv/curves/tempo/ChompBtn.h"

#include "products/lmv/curves/tempo/TempoIcons.h"
#include "products/lmv/state/ScoreIds.h"
#include "ui/Painters.h"

namespace lmv
{
namespace
{
constexpr int iconSize = 20;
}

ChompBtn::ChompBtn (LmvTempoState& state) : icon (tempoicons::chomp()), tempoState (state), stateTree (state.getTree())
{
    // Listeners hear only of later changes, so the starting value is read here; a missing property
    // reads as false.
    on = (bool) tempoState.getTree()[sid::chompMode];
    // Without this the icon, as a child component, would take presses on the picture and mouseDown
    // would not run for them.
    icon->setInterceptsMouseClicks (false, false);
    addAndMakeVisible (*icon);
    stateTree.addListener (this);
}

ChompBtn::~ChompBtn() { stateTree.removeListener (this); }

void ChompBtn::resized()
{
    // A pressed button's icon sinks by a pixel.
    const int shift = on ? 1 : 0;
    icon->setBounds ((getWidth() - iconSize) / 2 + shift, (getHeight() - iconSize) / 2 + shift, iconSize, iconSize);
}

void ChompBtn::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds().toFloat();
    g.setColour (on ? onColour : offColour);
    gfx::fillRoundedRect (g, b, 3.0f, true, true, true, true);
    g.setColour (outlineColour);
    gfx::drawRoundedRect (g, b, 3.0f, 1.0f, true, true, true, true);
    if (on)
    {
        // The second outline starts one pixel in from the left and top, which makes the button
        // look sunken. The clamps keep the size from going negative in a tiny component.
        gfx::drawRoundedRect (g, { b.getX() + 1.0f, b.getY() + 1.0f, std::max (b.getWidth() - 1.0f, 0.0f), std::max (b.getHeight() - 1.0f, 0.0f) },
                              3.0f, 1.0f, true, true, true, true);
    }
    else
    {
        g.setColour (juce::Colour (0x99ffffff));
        g.fillRect (3.0f, 2.0f, b.getWidth() - 6.0f, 1.0f);
    }
}

void ChompBtn::mouseDown (const juce::MouseEvent&)
{
    tempoState.getTree().setProperty (sid::chompMode, ! (bool) tempoState.getTree()[sid::chompMode], nullptr);
}

void ChompBtn::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    if (node != tempoState.getTree() || property != sid::chompMode)
        return;
    on = (bool) node[sid::chompMode];
    resized();
    repaint();
}
} // namespace lmv
