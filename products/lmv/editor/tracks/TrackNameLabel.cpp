/*
 * Paints the track's name and reports a press through a callback. The name is read from the model
 * at each paint and the label does not listen to the tree, so a rename shows only once something
 * repaints it.
 */
#include "products/lmv/editor/tracks/TrackNameLabel.h"

#include "products/lmv/model/Track.h"
#include "ui/Fonts.h"

namespace lmv
{
namespace
{
constexpr int nameFont = 14;
} // namespace

TrackNameLabel::TrackNameLabel (juce::ValueTree trackTree) : track (std::move (trackTree)) {}

void TrackNameLabel::paint (juce::Graphics& g)
{
    g.fillAll (hovered ? juce::Colour (0x33666666) : juce::Colour (0x33000000));
    g.setColour (juce::Colour (0x66ffffff));
    gfx::setFont (g, nameFont);
    g.drawText (Track (track).getName(), getLocalBounds(), juce::Justification::topLeft, false);
}

void TrackNameLabel::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void TrackNameLabel::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void TrackNameLabel::mouseDown (const juce::MouseEvent&)
{
    // Runs on the press, not the release, and does nothing while no callback is set.
    if (onClick)
        onClick();
}
} // namespace lmv
