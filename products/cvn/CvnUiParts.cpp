/*
 * Hands out the embedded pictures and ties buttons to boolean state properties. Every picture goes
 * through JUCE's image cache, so asking again for one still cached shares the decoded pixels;
 * callers should therefore not draw into the images.
 */
#include "products/cvn/CvnUiParts.h"

#include <OvResources.h>

namespace cvn
{
namespace
{
juce::Image cvnEmbeddedImage (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}
} // namespace

juce::Image bannerImage() { return cvnEmbeddedImage (OvResources::cvn_banner_png, OvResources::cvn_banner_pngSize); }
juce::Image sharpGlyphImage() { return cvnEmbeddedImage (OvResources::cvn_sharp_png, OvResources::cvn_sharp_pngSize); }
juce::Image flatGlyphImage() { return cvnEmbeddedImage (OvResources::cvn_flat_png, OvResources::cvn_flat_pngSize); }
juce::Image knobImage() { return cvnEmbeddedImage (OvResources::cvn_knob_png, OvResources::cvn_knob_pngSize); }

juce::Image lineStyleImage (int lineType)
{
    if (lineType == 1)
        return cvnEmbeddedImage (OvResources::cvn_line_wavy_png, OvResources::cvn_line_wavy_pngSize);
    if (lineType == 2)
        return cvnEmbeddedImage (OvResources::cvn_line_gliss_png, OvResources::cvn_line_gliss_pngSize);
    // Type 0 and any number outside 1 and 2 get the straight line.
    return cvnEmbeddedImage (OvResources::cvn_line_straight_png, OvResources::cvn_line_straight_pngSize);
}

void bindFlag (GadgetButton& button, juce::ValueTree tree, const juce::Identifier& property, bool fallback)
{
    // The writer passes no undo manager, so presses are not undoable. The reader gets the fallback
    // by value, as it is used after this function has returned, and applies it only while the
    // property is absent.
    button.bindTo (
        std::move (tree), property,
        [] (juce::ValueTree t, juce::Identifier p, bool value) { t.setProperty (p, value, nullptr); },
        [fallback] (juce::ValueTree t, juce::Identifier p) { return (bool) t.getProperty (p, fallback); });
}
} // namespace cvn
