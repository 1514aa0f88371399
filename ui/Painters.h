#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>
#include <vector>

/** Painters shared by every panel and window of the kit. Message thread. The colour, fill and
    font they set stay set on the context. */
namespace gfx
{
/** Bevel gradient: darker(0.4) at the bottom edge, the colour itself 2 px up, brighter(0.6) 2 px
    below the top and brighter(0.4) at the top edge. */
void fillGradient (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);
/** fillGradient over the component's local bounds. */
void fillGradient (juce::Graphics& g, juce::Component& component, juce::Colour colour);

/** Strokes a rounded outline inset by half a pixel; only the flagged corners are rounded. */
void drawRoundedRect (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float thickness,
                      bool topLeft, bool topRight, bool bottomLeft, bool bottomRight);

/** Fills the rounded shape with the current fill; only the flagged corners are rounded. */
void fillRoundedRect (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize,
                      bool topLeft, bool topRight, bool bottomLeft, bool bottomRight);

/** Fills the rounded shape with the current fill, then draws the image clipped to it.
    placement holds juce::RectanglePlacement flags. */
void drawImageInRoundedRect (juce::Graphics& g, juce::Rectangle<float> area, const juce::Image& image,
                             float cornerSize, bool topLeft, bool topRight, bool bottomLeft,
                             bool bottomRight, int placement);

/** A raised face: 1 px outline in 0xff111111 on the bounds; inside it (R = bounds less 1 px) an
    optional drop shadow (0x33000000, offset 2 px), an optional glow (R grown by 1), a bevel from
    face.brighter(0.2) at the top to face.darker(0.4) at the bottom, and the face on R less 1 px.
    Corner flags as for fillRoundedRect. */
struct RaisedStyle
{
    juce::Colour face;
    float cornerSize = 0.0f;
    bool topLeft = true, topRight = true, bottomLeft = true, bottomRight = true;
    bool shadow = true;
    std::optional<juce::Colour> glow;
};
void fillRaised (juce::Graphics& g, juce::Rectangle<float> bounds, const RaisedStyle& style);

/** Filled triangles pointing the named way inside (x, y, w, h). */
void fillArrowRight (juce::Graphics& g, float x, float y, float w, float h, juce::Colour colour);
void fillArrowLeft (juce::Graphics& g, float x, float y, float w, float h, juce::Colour colour);
void fillArrowUp (juce::Graphics& g, float x, float y, float w, float h, juce::Colour colour);
void fillArrowDown (juce::Graphics& g, float x, float y, float w, float h, juce::Colour colour);

/** The rectangle moved and shrunk to lie wholly inside one screen's user area: the screen holding
    most of it, or where none holds any, the nearest. */
juce::Rectangle<int> constrainToDisplays (juce::Rectangle<int> bounds);
/** The bounding box of the screens' user areas. */
juce::Rectangle<int> getDisplaysArea();
/** A menu wanted below its box (both on the screen): there, or as far above the box where the
    box's screen ends below, and kept wholly on one screen. */
juce::Rectangle<int> placeMenuOnDisplays (juce::Rectangle<int> wanted, juce::Rectangle<int> box);

/** The same clamping against given user areas, the primary one first (it wins a tie). Areas of
    zero or negative size are skipped; with none left the rectangle comes back unchanged. */
juce::Rectangle<int> constrainToAreas (juce::Rectangle<int> bounds, const std::vector<juce::Rectangle<int>>& userAreas);
} // namespace gfx
