/*
 * Draws the panel pictures in code the first time they are asked for and hands out the cached
 * image afterwards. If the cache has dropped a picture, the next call draws it again.
 */
#include "ui/GadgetImages.h"

#include <functional>

namespace gfx
{
namespace
{
// The key alone identifies the picture, so each one needs its own; a changed size or drawing under
// the same key would still return the image already cached.
juce::Image cached (juce::int64 key, int w, int h, const std::function<void (juce::Graphics&)>& draw)
{
    auto image = juce::ImageCache::getFromHashCode (key);
    if (image.isValid())
        return image;
    image = juce::Image (juce::Image::ARGB, w, h, true);
    {
        juce::Graphics g (image);
        draw (g);
    }
    juce::ImageCache::addImageToCache (image, key);
    return image;
}

// A white disc with a soft shadow towards the lower right.
void drawDisc (juce::Graphics& g, juce::Point<float> centre, float diameter)
{
    // Six faint discs overlap, from 12 px down to 2 px wider than the white one, so the shadow is
    // darkest inside and fades outwards.
    for (int i = 6; i > 0; --i)
    {
        g.setColour (juce::Colours::black.withAlpha (0.05f));
        g.fillEllipse (juce::Rectangle<float> (diameter + 2.0f * (float) i, diameter + 2.0f * (float) i)
                           .withCentre (centre.translated (3.0f, 4.0f)));
    }
    g.setColour (juce::Colours::white);
    g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre));
}
} // namespace

juce::Image getCloseIcon()
{
    return cached (0x4f56436c6f7365, 12, 13, [] (juce::Graphics& g)
    {
        g.setColour (juce::Colours::white);
        g.drawLine (2.0f, 2.5f, 10.0f, 10.5f, 2.0f);
        g.drawLine (10.0f, 2.5f, 2.0f, 10.5f, 2.0f);
    });
}

juce::Image getMainButtonBack()
{
    return cached (0x4f564d61696e42, 146, 148, [] (juce::Graphics& g) { drawDisc (g, { 60.2f, 60.5f }, 117.0f); });
}

juce::Image getMainButtonFront()
{
    return cached (0x4f564d61696e46, 139, 142, [] (juce::Graphics& g) { drawDisc (g, { 59.5f, 60.5f }, 72.0f); });
}
} // namespace gfx
