/*
 * Draws a two-part switch and keeps its choice in the tempo state's ValueTree. A press only writes
 * the shape code for the half it hit; the tree's change callback then reads the index back, shifts
 * the icons and repaints. The index is thus a cached copy, read once in the constructor before
 * listening starts.
 */
#include "products/lmv/curves/tempo/NodeReachShapeSwitch.h"

#include "products/lmv/curves/tempo/TempoIcons.h"
#include "products/lmv/model/TempoPointCodes.h"
#include "products/lmv/state/ScoreIds.h"
#include "ui/Painters.h"

namespace lmv
{
NodeReachShapeSwitch::NodeReachShapeSwitch (LmvTempoState& state)
    : tempoState (state), stateTree (state.getTree()), stepIcon (tempoicons::step()), rampIcon (tempoicons::ramp())
{
    for (auto* icon : { stepIcon.get(), rampIcon.get() })
    {
        icon->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*icon);
    }
    readIndex();
    stateTree.addListener (this);
}

NodeReachShapeSwitch::~NodeReachShapeSwitch() { stateTree.removeListener (this); }

void NodeReachShapeSwitch::readIndex()
{
    // indexOf gives -1 for a code not in the list, and the clamp turns that into 0, so an unknown
    // or missing shape shows the left half as chosen.
    index = std::max (0, tempoReachShapeCodes().indexOf (tempoState.getTree()[sid::nodeReachShape].toString()));
}

void NodeReachShapeSwitch::resized()
{
    // The icon of the chosen half moves one pixel right and down, to match its pressed look.
    stepIcon->setBounds (juce::Rectangle<int> (5, 5, 14, 14).translated (index == 0 ? 1 : 0, index == 0 ? 1 : 0));
    rampIcon->setBounds (juce::Rectangle<int> (22, 5, 7, 7).translated (index == 1 ? 1 : 0, index == 1 ? 1 : 0));
}

// Fills the whole control in the pressed colour, then lays the raised colour over the half that is
// not chosen. Only the outer corners of that half are rounded, so the halves meet in a straight
// edge. The outer outline comes last, because the fills would cover it.
void NodeReachShapeSwitch::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds().toFloat();
    const float w = b.getWidth(), h = b.getHeight(), half = (float) (getWidth() / 2);
    g.setColour (pressedColour);
    gfx::fillRoundedRect (g, b, 3.0f, true, true, true, true);
    g.setColour (outlineColour);
    gfx::drawRoundedRect (g, { 1.0f, 1.0f, std::max (w - 1.0f, 0.0f), std::max (h - 1.0f, 0.0f) }, 3.0f, 1.0f, true, true, true, true);

    const auto highlight = juce::Colour (0x99ffffff);
    g.setColour (raisedColour);
    if (index == 0)
    {
        gfx::fillRoundedRect (g, { half, 0.0f, half, h }, 3.0f, false, true, false, true);
        g.setColour (highlight);
        g.fillRect (half, 2.0f, half - 3.0f, 1.0f);
    }
    else
    {
        gfx::fillRoundedRect (g, { 0.0f, 0.0f, half, h }, 3.0f, true, false, true, false);
        g.setColour (outlineColour);
        g.fillRect (std::floor (w / 2.0f), 0.0f, 1.0f, h);
        g.setColour (highlight);
        g.fillRect (3.0f, 2.0f, half - 3.0f, 1.0f);
    }
    g.setColour (outlineColour);
    gfx::drawRoundedRect (g, b, 3.0f, 1.0f, true, true, true, true);
}

void NodeReachShapeSwitch::mouseDown (const juce::MouseEvent& e)
{
    // In a switch 40 pixels wide, x from 0 to 20 chooses the jump and x from 21 the ramp.
    tempoState.getTree().setProperty (sid::nodeReachShape, e.getPosition().x > getWidth() / 2 ? "R" : "J", nullptr);
}

void NodeReachShapeSwitch::valueTreePropertyChanged (juce::ValueTree& node, const juce::Identifier& property)
{
    if (node != tempoState.getTree() || property != sid::nodeReachShape)
        return;
    readIndex();
    resized();
    repaint();
}
} // namespace lmv
