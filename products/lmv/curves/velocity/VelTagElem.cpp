/*
 * Places and paints the velocity tag, with nothing drawn and empty bounds while it is hidden.
 */
#include "products/lmv/curves/velocity/VelTagElem.h"

#include "products/lmv/curves/automation/ValueTag.h"
#include "products/lmv/editor/lanes/ILane.h"

namespace lmv::ve
{
void VelTagElem::setValue (const Poser& at, float laneHeight, int velocity)
{
    poser = at;
    // Velocity 127 puts the level at 0 and velocity 0 puts it 18 pixels above the lane's bottom.
    // In a lane 145 high, velocity 64 gives 127 * 63 / 127 = 63.
    levelY = (laneHeight - 18.0f) * (float) (127 - velocity) / 127.0f;
    text = juce::String (velocity);
}

void VelTagElem::setVisible (bool shouldShow)
{
    visible = shouldShow;
    lane.repaint();
}

juce::Rectangle<float> VelTagElem::getBounds()
{
    if (! visible)
        return {};
    return valueTag::bounds (lane, lane.poserToX (poser), tagWidth, levelY);
}

void VelTagElem::paint (juce::Graphics& g)
{
    if (visible)
        valueTag::paint (g, getBounds(), juce::Colour (0x99ffffff), textColour, text);
}
} // namespace lmv::ve
