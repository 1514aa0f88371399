#include "products/lmv/editor/roll/RollNote.h"

#include "products/lmv/editor/lanes/RoundEven.h"
#include "products/lmv/editor/roll/RollGrid.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/state/PreviewInfo.h"
#include "ui/MidiNames.h"

#include <algorithm>
#include <array>

namespace lmv::roll
{
namespace
{
const juce::Colour selectionColour (0xff3fa9f5);
const juce::Colour selectionFill (0x990065a3);
const juce::Colour plainOutline (0xcc000000);
const juce::Colour previewOutline (0xff00ff00);
const juce::Colour previewAccent (0xff008000);
const juce::Colour phantomColour (0xff003300);
const juce::Colour writtenBarColour (0x66000000);
const juce::Colour noteNameColour (0xddffffff);
constexpr int defaultVelocity = 64;
constexpr float minWidthPx = 3.0f;
constexpr float markerHeight = 4.0f;

/** The names of all pitches, made once so painting a note allocates no text. */
const juce::String& pitchName (int pitch)
{
    static const auto names = []
    {
        std::array<juce::String, 128> all;
        for (int p = 0; p < 128; ++p)
            all[(std::size_t) p] = ui::midiNoteName ((std::int8_t) p);
        return all;
    }();
    return names[(std::size_t) juce::jlimit (0, 127, pitch)];
}

/** A one-pixel outline just inside a whole-pixel rectangle, its corner pixels left out: how a
    corner radius of one pixel comes out, drawn as four strips instead of a stroked path. */
void outlineWithRoundedCorners (juce::Graphics& g, juce::Rectangle<float> r)
{
    const float innerW = std::max (r.getWidth() - 2.0f, 0.0f);
    const float innerH = std::max (r.getHeight() - 2.0f, 0.0f);
    g.fillRect (r.getX() + 1.0f, r.getY(), innerW, 1.0f);
    g.fillRect (r.getX() + 1.0f, r.getBottom() - 1.0f, innerW, 1.0f);
    g.fillRect (r.getX(), r.getY() + 1.0f, 1.0f, innerH);
    g.fillRect (r.getRight() - 1.0f, r.getY() + 1.0f, 1.0f, innerH);
}

/** Velocity 127 gives brightness 0.35, velocity 0 gives 0.9. */
float brightnessForVelocity (int velocity) { return (float) (127 - velocity) * 0.55f / 127.0f + 0.35f; }
} // namespace

RollNote::RollNote (RollGrid& canvas, juce::ValueTree noteTree)
    : LaneElem (&canvas), tree (std::move (noteTree)), note (tree), grid (canvas)
{
    grid.addElem (this);
    tree.addListener (this);
    refreshCache();
}

RollNote::~RollNote()
{
    tree.removeListener (this);
    masterReference.clear();
}

int RollNote::getBarId() const { return tree[sid::barId]; }
int RollNote::getPos() const { return tree[sid::pos]; }
int RollNote::getPitch() const { return tree[sid::pitch]; }
bool RollNote::isPreviewMode() const { return tree[sid::_previewMode]; }
bool RollNote::isSelected() const { return tree[sid::selected]; }

void RollNote::resetSound()
{
    note.resetSound();
    grid.repaintGrid();
}

void RollNote::refreshCache()
{
    int barId = note.getBarId();
    int pos = note.isScoreNote() ? note.getSoundPos() : note.getPos();
    int ticks = note.isScoreNote() ? note.getTupletSoundDur() : note.getDur();
    if (isPreviewMode())
    {
        const auto preview = PreviewInfo::fromString (tree[sid::_previewInfo].toString());
        barId = preview.barId;
        pos = preview.pos;
        ticks = note.isScoreNote() ? note.applyTupletRatio (preview.dur) : preview.dur;
    }
    startTick = grid.toGlobalTicks (barId, pos);
    length = ticks;
    cachedPitch = note.getPitch();
    cachedBarsVersion = grid.getBarIndex().version();
    cacheValid = true;
}

juce::Rectangle<float> RollNote::getRawBounds()
{
    if (! cacheValid || cachedBarsVersion != grid.getBarIndex().version())
        refreshCache();
    const float y = grid.contentToView (grid.getRowHeight() * (float) (127 - cachedPitch));
    return { (float) roundEven (getX()), (float) roundEven (y), (float) roundEven (std::max (minWidthPx, getWidth())),
             (float) roundEven (grid.getRowHeightPx()) };
}

RollNote::Placement RollNote::getPlacement()
{
    const auto raw = getRawBounds();
    switch (grid.getEdgeZone (raw))
    {
        case 0: return { raw.withY (2.0f).withHeight (markerHeight), topBandRow };
        case 2: return { raw.withY ((float) grid.getHeight() - 6.0f).withHeight (markerHeight), bottomBandRow };
        default: return { raw, cachedPitch };
    }
}

juce::Rectangle<float> RollNote::getBounds() { return getPlacement().bounds; }

const RollNote::CrowdLook& RollNote::getCrowdLook()
{
    // Read from the tree only when the note changed: a whole score in view asks this of every note.
    if (lookValid && lookTrackColour == grid.getTrackColour())
        return look;
    lookTrackColour = grid.getTrackColour();
    const int velocity = (bool) tree[sid::useSoundVel] ? (int) tree[sid::soundVel] : defaultVelocity;
    const auto base = note.isPhantom() ? phantomColour : lookTrackColour;
    if (isSelected())
        look = { false, 1000, selectionColour };
    else if (isPreviewMode())
        look = { false, 500, previewAccent };
    else
        look = { false, velocity, base.withBrightness (brightnessForVelocity (velocity)) };
    look.hidden = (bool) tree[sid::deleteRequested];
    lookValid = true;
    return look;
}

juce::String RollNote::getTypeName() const
{
    if (note.isPhantom())
    {
        const auto idf = juce::StringArray::fromTokens (tree[sid::phantomIdf].toString(), ",", "");
        return juce::String (getBarId()) + "." + juce::String (getPos()) + " | Idf:" + idf[0] + "." + idf[1];
    }
    return "W:d" + juce::String (note.getDur()) + " sd=" + juce::String (note.getSoundDur())
         + ((bool) tree[sid::useSoundDur] ? "Y" : "N") + " dlt=" + juce::String ((int) tree[sid::soundDelta])
         + ((bool) tree[sid::useSoundDelta] ? "Y" : "N") + " prev=" + (isPreviewMode() ? "1" : "0");
}

void RollNote::paint (juce::Graphics& g)
{
    if ((bool) tree[sid::deleteRequested])
        return;
    const bool preview = isPreviewMode();
    const int velocity = (bool) tree[sid::useSoundVel] ? (int) tree[sid::soundVel] : defaultVelocity;
    const auto base = note.isPhantom() ? phantomColour : grid.getTrackColour();
    const auto fill = base.withBrightness (brightnessForVelocity (velocity));
    const auto body = note.isPhantom() ? fill.withAlpha (0.5f) : fill;
    const auto accent = preview ? previewAccent : fill;
    const auto outline = preview ? previewOutline : (isSelected() ? selectionColour : plainOutline);

    const auto raw = getRawBounds();
    if (grid.getEdgeZone (raw) != 1)
        paintMarker (g, getBounds(), accent);
    else
        paintBody (g, raw, body, accent, outline);
}

void RollNote::paintMarker (juce::Graphics& g, juce::Rectangle<float> marker, juce::Colour accent)
{
    g.setColour (accent);
    g.fillRoundedRectangle (marker, 2.0f);
    if (! isSelected())
        return;
    g.setColour (selectionColour);
    g.drawRect (marker.expanded (1.0f), 3.0f);
    g.setColour (selectionFill);
    g.fillRect (marker);
}

void RollNote::paintBody (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour body, juce::Colour accent, juce::Colour outline)
{
    const float innerW = std::max (r.getWidth() - 2.0f, 0.0f);
    g.setColour (body);
    g.fillRect (r.getX() + 1.0f, r.getY() + 1.0f, innerW, std::max (r.getHeight() - 2.0f, 0.0f));
    g.setColour (accent.brighter (0.3f));
    g.fillRect (r.getX() + 1.0f, r.getY() + 1.0f, innerW, 1.0f);
    if (isSelected())
    {
        g.setColour (selectionColour);
        g.drawRect (r.expanded (1.0f), 3.0f);
    }
    g.setColour (outline);
    outlineWithRoundedCorners (g, r);
    if (isSelected())
    {
        g.setColour (selectionFill);
        g.fillRect (r);
    }
    if (note.isScoreNote() && (note.hasSoundEdits() || isPreviewMode()))
    {
        // Where the written note is while the note plays elsewhere.
        g.setColour (writtenBarColour);
        g.fillRoundedRectangle (grid.barPosToX (getBarId(), getPos()), r.getY() + (r.getHeight() - markerHeight) / 2.0f,
                                grid.ticksToWidth (note.getTupletDur()), markerHeight, 4.0f);
    }
    const auto nameArea = r.reduced (4.0f);
    if (nameArea.isEmpty())
        return; // too small for a name: skip building its text
    g.setColour (noteNameColour);
    g.setFont (grid.getNoteFont());
    g.drawText (pitchName (getPitch()), nameArea, juce::Justification::centredLeft, false);
}

bool RollNote::stayedIn (const juce::ValueTree& noteList)
{
    const bool stayed = ! movedSinceCheck && tree.getParent() == noteList;
    movedSinceCheck = false;
    return stayed;
}

void RollNote::valueTreeParentChanged (juce::ValueTree& changed)
{
    if (changed == tree)
        movedSinceCheck = true;
}

void RollNote::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property)
{
    if (changed != tree)
        return;
    lookValid = false;
    if (property == sid::deleteRequested || property == sid::selected)
    {
        grid.repaintGrid();
        return;
    }
    // The old place is repainted as well, so a moved note leaves nothing behind.
    LaneElem::repaint();
    cacheValid = false;
    LaneElem::repaint();
}
} // namespace lmv::roll
