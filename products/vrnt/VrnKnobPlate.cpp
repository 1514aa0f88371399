/*
 * Draws the knob's labels in a ring and a dot behind the source key's label. It holds no labels
 * itself: at each paint it asks the knob for the text and the source flag of every position, and
 * it listens to the tree to know when these have changed.
 */
#include "products/vrnt/VrnKnobPlate.h"

#include "products/vrnt/VrnState.h"
#include "ui/Fonts.h"

namespace vrnt
{
VrnKnobPlate::VrnKnobPlate (const IVrnKnob& knobToAsk, juce::ValueTree stateTree)
    : knob (knobToAsk), state (std::move (stateTree))
{
    // Lies over the whole knob, so mouse events must pass through for the knob to receive drags.
    setInterceptsMouseClicks (false, false);
    state.addListener (this);
    repaint();
}

VrnKnobPlate::~VrnKnobPlate()
{
    state.removeListener (this);
}

juce::Point<float> VrnKnobPlate::labelCentre (juce::Rectangle<int> area, int index, int numPositions)
{
    // The radius comes from the width alone, so the ring fits a square area. At 160 × 160 it is
    // 67.5, and the -90 degrees put position 0 at the top, at (80, 12.5).
    const auto radius = (float) (area.getWidth() - 25) / 2.0f;
    const auto angle = juce::degreesToRadians ((float) index * 360.0f / (float) numPositions - 90.0f);
    return { (float) area.getWidth() / 2.0f + radius * std::cos (angle), (float) area.getHeight() / 2.0f + radius * std::sin (angle) };
}

void VrnKnobPlate::paint (juce::Graphics& g)
{
    g.setFont (gfx::getFont (7));
    const auto n = knob.getNumPositions();
    for (int i = 0; i < n; ++i)
    {
        const auto centre = labelCentre (getLocalBounds(), i, n);
        // The dot is filled before the text, which would otherwise be covered.
        if (knob.isSourcePosition (i))
        {
            g.setColour (juce::Colour (0xfffbb03b));
            g.fillEllipse (centre.x - 10.0f, centre.y - 10.0f, 20.0f, 20.0f);
        }
        g.setColour (juce::Colours::black);
        g.drawText (knob.getPositionLabel (i), (int) (centre.x - 20.0f), (int) (centre.y - 10.0f), 40, 20,
                    juce::Justification::centred, false);
    }
}

void VrnKnobPlate::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // A mode change is not needed here: the knob repaints itself then, which redraws this child
    // too.
    if (property == VrnState::selectedKey || property == VrnState::sourceKey || property == VrnState::knobKeyType)
        repaint();
}
} // namespace vrnt
