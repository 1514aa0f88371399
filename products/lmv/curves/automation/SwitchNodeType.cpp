/*
 * Joins two buttons into one choice: a press on either goes through setType, the same path that
 * outside callers use.
 */
#include "products/lmv/curves/automation/SwitchNodeType.h"

namespace lmv
{
SwitchNodeType::SwitchNodeType()
{
    for (auto* button : { static_cast<SwitchButton*> (&ramp), static_cast<SwitchButton*> (&jump) })
    {
        addAndMakeVisible (*button);
        button->onClick = [this, button] { setType (button->getType()); };
    }
}

void SwitchNodeType::setType (int nodeType)
{
    current = nodeType;
    if (nodeType == 1 || nodeType == 2)
    {
        jump.setDimmed (nodeType != 1);
        ramp.setDimmed (nodeType != 2);
    }
    // Reported even when the type is unchanged, so a listener must accept repeats.
    onChange (nodeType);
    repaint();
}

void SwitchNodeType::resized()
{
    const int half = getWidth() / 2;
    ramp.setBounds (0, 0, half, getHeight());
    jump.setBounds (half, 0, half, getHeight());
}
} // namespace lmv
