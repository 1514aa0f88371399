/*
 * Draws the play button at the play-from position, with a triangle when stopped and a square when
 * playing. Play status and position are cached from the transport, refreshed by its tree's
 * property changes, and read when painting. The preview is separate state, set and cleared from
 * outside, that adds an outline without moving the button or its bounds.
 */
#include "products/lmv/editor/ruler/PlayFromBtnElem.h"

#include "products/lmv/editor/lanes/Lane.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/transport/Transport.h"
#include "ui/Painters.h"

namespace lmv::ruler
{
namespace
{
constexpr float corner = 8.0f;
const juce::Colour green (0xff95c11f), red (0xffe30613), body (0xff006633), outline (0xff333333), shadow (0x33000000);

// Square on the left, where the edge marks the exact position, and rounded on the right.
void fillButtonShape (juce::Graphics& g, juce::Rectangle<float> r)
{
    gfx::fillRoundedRect (g, r, corner, false, true, false, true);
}

void strokeButtonShape (juce::Graphics& g, juce::Rectangle<float> r)
{
    gfx::drawRoundedRect (g, r, corner, 1.0f, false, true, false, true);
}

juce::Path playTriangle (float x, float y)
{
    juce::Path p;
    p.addTriangle (x + 6.0f, y + 5.0f, x + 14.0f, y + 9.0f, x + 6.0f, y + 13.0f);
    return p;
}
} // namespace

PlayFromBtnElem::PlayFromBtnElem (Lane& rulerToUse, Transport& transportToUse)
    : LaneElem (&rulerToUse), ruler (rulerToUse), transport (transportToUse), transportTree (transport.getTree()),
      playing (transport.isPlaying()), playFrom (transport.getPlayFromPoser())
{
    // JUCE ties a listener to the ValueTree object it was added to, so the tree is kept as a
    // member; a temporary would lose the registration.
    transportTree.addListener (this);
}

PlayFromBtnElem::~PlayFromBtnElem() { transportTree.removeListener (this); }

// The ruler's hit test uses this same square, so the clickable area follows the drawn button.
juce::Rectangle<float> PlayFromBtnElem::getBounds() { return { ruler.poserToX (playFrom), top, size, size }; }

void PlayFromBtnElem::paint (juce::Graphics& g)
{
    const auto r = getBounds();
    g.setColour (shadow);
    fillButtonShape (g, r.translated (2.0f, 2.0f));
    g.setColour (body);
    fillButtonShape (g, r);
    g.setColour (outline);
    strokeButtonShape (g, r);
    g.setColour (playing ? red : green);
    // The inset of 2 on each side leaves a circle of 14 in the button's 18.
    g.fillEllipse (r.getX() + 2.0f, r.getY() + 2.0f, std::max (r.getWidth() - 4.0f, 0.0f), std::max (r.getHeight() - 4.0f, 0.0f));
    g.setColour (juce::Colours::white);
    if (playing)
        g.fillRect (r.getX() + 6.0f, r.getY() + 6.0f, 6.0f, 6.0f);
    else
        g.fillPath (playTriangle (r.getX(), r.getY()));

    // A preview at the current position would just trace the button, so it is skipped.
    if (! previewing || preview == playFrom)
        return;
    const auto px = ruler.poserToX (preview);
    g.setColour (green);
    strokeButtonShape (g, r.withX (px));
    g.strokePath (playTriangle (px, r.getY()), juce::PathStrokeType (1.0f));
}

void PlayFromBtnElem::setPreview (Poser at)
{
    previewing = true;
    preview = at;
    ruler.repaint();
}

// Clearing twice costs no second repaint.
void PlayFromBtnElem::clearPreview()
{
    if (! previewing)
        return;
    previewing = false;
    ruler.repaint();
}

// Other transport properties return early, so they cause no repaint of the ruler.
void PlayFromBtnElem::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == sid::playStatus)
        playing = transport.isPlaying();
    else if (property == sid::playFromPoser)
        playFrom = transport.getPlayFromPoser();
    else
        return;
    ruler.repaint();
}
} // namespace lmv::ruler
