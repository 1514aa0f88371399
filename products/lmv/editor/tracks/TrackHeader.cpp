/*
 * Switches one header between the staff and audio layouts. update() shows the children of the
 * track's present kind and lays them out; it runs at construction and again when the track type
 * changes. Painting follows the same test: a staff track is painted here, an audio track by its
 * own header.
 */
#include "products/lmv/editor/tracks/TrackHeader.h"

#include "products/lmv/editor/roll/RollPort.h"
#include "products/lmv/editor/tracks/TrackHeaderPaint.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/model/TrackStyleSvc.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
namespace
{
constexpr int handleHeight = 4;
constexpr int iconSize = 48;
constexpr int iconTop = 60;
} // namespace

TrackHeader::TrackHeader (const Track& t, Score score, ILumivar& lumivar, TrackStyleSvc& trackStyles)
    : controls (*this, t.getTree(), score, lumivar), audioHeader (t.getTree(), score, lumivar, trackStyles),
      track (t.getTree()), handle (t.getTree()), styles (trackStyles)
{
    addChildComponent (rollHeader);
    addChildComponent (audioHeader);
    addAndMakeVisible (handle);
    track.addListener (this);
    update();
}

TrackHeader::~TrackHeader()
{
    track.removeListener (this);
}

bool TrackHeader::isAudio() const
{
    return Track (track).isAudio();
}

void TrackHeader::update()
{
    const bool audio = isAudio();
    controls.setVisible (! audio);
    rollHeader.setVisible (! audio);
    audioHeader.setVisible (audio);
    // Called directly because a change of kind alters the layout but not the size, so no resize
    // would follow.
    resized();
}

void TrackHeader::attachRollPort (roll::IRollPort* port)
{
    if (port == nullptr)
        return;
    rollHeader.setRollPort (port);
    // Any port can feed the keyboard, but only a concrete RollPort can be wired to repaint it on
    // scrolling.
    if (auto* rollPort = dynamic_cast<roll::RollPort*> (port))
        rollHeader.wireRollPortScrollRepaint (*rollPort);
}

void TrackHeader::paint (juce::Graphics& g)
{
    if (isAudio())
        return;
    const auto staff = Track (track).getStaff();
    // A track without a staff is drawn from an empty STAFF, so the style and name lookups still
    // have something to read.
    const Staff shown = staff ? *staff : Staff (juce::ValueTree (sid::STAFF));
    const auto style = styles.getStyle (shown);
    const juce::Rectangle<int> band (0, 0, std::max (0, getWidth() - keyboardWidth), getHeight());
    paintTrackBand (g, band, style.colour);
    // Centres a 53-pixel slot in the band and starts the icon 5 pixels in: a header 230 wide has a
    // band of 200, so the icon's x is 73 + 5 = 78.
    if (style.icon)
        styles.drawIcon (g, *style.icon, (band.getWidth() - 53) / 2 + 5, iconTop, (float) iconSize);
    paintTrackName (g, band, shown.getName());
}

void TrackHeader::resized()
{
    const int w = getWidth();
    const int h = getHeight();
    if (isAudio())
        audioHeader.setBounds (getLocalBounds());
    else
    {
        // Limited to the header's width, so a header narrower than the keyboard gives the controls
        // a width of 0, not a negative one.
        const int strip = std::min (w, keyboardWidth);
        rollHeader.setBounds (w - strip, 0, strip, h);
        controls.layout (w - strip);
    }
    handle.setBounds (0, h - handleHeight, w, handleHeight);
    // The keyboard strip and the audio header reach the bottom edge, so the handle must lie above
    // them to get the mouse. False leaves the keyboard focus alone.
    handle.toFront (false);
}

void TrackHeader::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == sid::trackType)
        update();
}
} // namespace lmv
