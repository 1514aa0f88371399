/*
 * Draws two components into one transparent image covering the union of their screen bounds, each
 * at its screen offset from the union's top-left corner, the second over the first.
 */
#include "WindowSnapshot.h"

namespace ov::test
{
juce::Image snapshotSideBySide (juce::Component& first, juce::Component& second)
{
    const auto area = first.getScreenBounds().getUnion (second.getScreenBounds());
    juce::Image both (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
    juce::Graphics g (both);
    for (auto* c : { &first, &second })
        g.drawImageAt (c->createComponentSnapshot (c->getLocalBounds(), true, 1.0f), c->getScreenX() - area.getX(),
                       c->getScreenY() - area.getY());
    return both;
}
} // namespace ov::test
