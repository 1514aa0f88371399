/*
 * Draws the scissors in layers on a 30-unit grid scaled to the requested size, so later shapes
 * cover earlier ones.
 */
#include "products/lmv/editor/roll/ScissorsImage.h"

namespace lmv
{
juce::Image drawScissorsImage (int size, juce::Colour b, juce::Colour c)
{
    juce::Image image (juce::Image::ARGB, size, size, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale ((float) size / 30.0f));
    juce::Path blades;
    blades.addTriangle (8, 19, 11, 20, 21, 3);
    blades.addTriangle (22, 19, 19, 20, 9, 3);
    juce::Path handles;
    handles.addEllipse (4, 18, 8, 8);
    handles.addEllipse (18, 18, 8, 8);
    g.setColour (c);
    g.strokePath (blades, juce::PathStrokeType (2.0f));
    // This stroke is 4 wide and the b stroke over it 2, leaving one unit of c on each side.
    g.strokePath (handles, juce::PathStrokeType (4.0f));
    g.setColour (b);
    g.fillPath (blades);
    g.strokePath (handles, juce::PathStrokeType (2.0f));
    g.setColour (c);
    g.fillEllipse (14, 11, 2, 2);
    return image;
}
} // namespace lmv
