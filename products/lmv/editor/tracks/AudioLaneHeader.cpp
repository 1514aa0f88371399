/*
 * Paints an audio track's band and name, reading the track afresh at each repaint. The buttons and
 * the panel are added to this component by TrackHeaderControls, which also places them.
 */
#include "products/lmv/editor/tracks/AudioLaneHeader.h"

#include "products/lmv/editor/tracks/TrackHeaderPaint.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/model/TrackStyleSvc.h"

namespace lmv
{
AudioLaneHeader::AudioLaneHeader (juce::ValueTree trackTree, Score score, ILumivar& lumivar, TrackStyleSvc& trackStyles)
    : controls (*this, trackTree, std::move (score), lumivar), track (trackTree), styles (trackStyles)
{
}

void AudioLaneHeader::paint (juce::Graphics& g)
{
    const Track t (track);
    const auto staff = t.getStaff();
    // Styles are looked up by staff, so a track without one gets a fixed light blue.
    const auto colour = staff ? styles.getStyle (*staff).colour : juce::Colour (0xffadd8e6);
    paintTrackBand (g, getLocalBounds(), colour);
    paintTrackName (g, getLocalBounds(), t.getName());
}

void AudioLaneHeader::resized()
{
    controls.layout (getWidth());
}
} // namespace lmv
