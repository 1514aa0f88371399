/*
 * Draws one note of the roll and keeps two caches of what its tree says: the place (start, length,
 * pitch) and the look (colours and flags). The tree listener marks them stale, and the next
 * question about bounds or painting fills them again. The place also expires when the grid's bar
 * index has a new version, the look when the track colour differs. Painting takes the look first,
 * then the placement, which decides between a full body and a thin marker in an edge band.
 */
#include "products/lmv/editor/roll/RollNote.h"

#include "products/lmv/editor/lanes/RoundEven.h"
#include "products/lmv/editor/roll/RollGrid.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/state/PreviewInfo.h"

#include <algorithm>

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
constexpr float markerHeight = 4.0f;

/** A note's rectangles lie on whole pixels; filled as integers they skip the renderer's
    fractional-edge pass and come out the same. */
void fillWhole (juce::Graphics& g, juce::Rectangle<float> r) { g.fillRect (r.toNearestInt()); }

/** A one-pixel outline just inside a whole-pixel rectangle, its corner pixels left out: how a
    corner radius of one pixel comes out, drawn as four strips instead of a stroked path. */
void outlineWithRoundedCorners (juce::Graphics& g, juce::Rectangle<float> r)
{
    const float innerW = std::max (r.getWidth() - 2.0f, 0.0f);
    const float innerH = std::max (r.getHeight() - 2.0f, 0.0f);
    fillWhole (g, { r.getX() + 1.0f, r.getY(), innerW, 1.0f });
    fillWhole (g, { r.getX() + 1.0f, r.getBottom() - 1.0f, innerW, 1.0f });
    fillWhole (g, { r.getX(), r.getY() + 1.0f, 1.0f, innerH });
    fillWhole (g, { r.getRight() - 1.0f, r.getY() + 1.0f, 1.0f, innerH });
}

/** Velocity 127 gives brightness 0.35, velocity 0 gives 0.9. */
float brightnessForVelocity (int velocity) { return (float) (127 - velocity) * 0.55f / 127.0f + 0.35f; }
} // namespace

// The parameter has been moved from by the time note is built, so note takes the member, which
// must be declared before it.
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
    // Turns weak references to this note into null. RollGridTool relies on this to notice that a
    // dragged or hovered note is gone.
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

// A score note is placed where it sounds, a phantom where it is written. In preview, bar, position
// and length come from the preview text instead.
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
        // A score note's preview length lacks the tuplet ratio: with a ratio of 2/3, 480 is drawn
        // as 320.
        ticks = note.isScoreNote() ? note.applyTupletRatio (preview.dur) : preview.dur;
    }
    startTick = grid.toGlobalTicks (barId, pos);
    length = ticks;
    cachedPitch = note.getPitch();
    cachedSpelling = note.getSpelling();
    // The global start depends on the bars, whose changes do not reach this note's listener; the
    // version reveals them.
    cachedBarsVersion = grid.getBarIndex().version();
    cacheValid = true;
}

void RollNote::refreshCacheIfStale()
{
    if (! cacheValid || cachedBarsVersion != grid.getBarIndex().version())
        refreshCache();
}

juce::Range<juce::int64> RollNote::getSpan()
{
    refreshCacheIfStale();
    // The sum is made in 64 bits, so a late start plus a long note does not overflow, and a
    // negative length counts as zero.
    return { startTick, (juce::int64) startTick + std::max (0, length) };
}

int RollNote::getDrawnPitch()
{
    refreshCacheIfStale();
    return cachedPitch;
}

float RollNote::rowTopOf (const RollGrid& grid, int pitch)
{
    // Pitch 127 is the top row, so pitch 60 has 67 rows above it.
    return (float) roundEven (grid.contentToView (grid.getRowHeight() * (float) (127 - pitch)));
}

juce::Rectangle<float> RollNote::rawBoundsOf (const RollGrid& grid, float x, float width, float rowTop)
{
    return boundsAt (x, width, rowTop, (float) roundEven (grid.getRowHeightPx()));
}

juce::Rectangle<float> RollNote::boundsAt (float x, float width, float top, float height)
{
    // Position and width are rounded separately: x 10.4 and width 5.4 give 10 and 5, so the right
    // edge is 15, although the exact end, 15.8, would round to 16.
    return { (float) roundEven (x), top, (float) roundEven (std::max (minWidthPx, width)), height };
}

juce::Rectangle<float> RollNote::getRawBounds()
{
    refreshCacheIfStale();
    return rawBoundsOf (grid, getX(), getWidth(), rowTopOf (grid, cachedPitch));
}

// A note in edge zone 0 or 2 keeps its x and width but becomes a strip four pixels high. In a grid
// 300 high the strips cover 2 to 6 and 294 to 298. The row then names the band instead of the
// pitch, and paintPlaced goes by that.
RollNote::Placement RollNote::placementOf (const RollGrid& grid, juce::Rectangle<float> raw, int pitch)
{
    switch (grid.getEdgeZone (raw))
    {
        case 0: return { raw.withY (2.0f).withHeight (markerHeight), topBandRow };
        case 2: return { raw.withY ((float) grid.getHeight() - 6.0f).withHeight (markerHeight), bottomBandRow };
        default: return { raw, pitch };
    }
}

RollNote::Placement RollNote::getPlacement()
{
    const auto raw = getRawBounds();
    return placementOf (grid, raw, cachedPitch);
}

juce::Rectangle<float> RollNote::getBounds() { return getPlacement().bounds; }

const RollNote::Look& RollNote::currentLook()
{
    // Read from the tree only when the note changed: every paint asks this of every note in view.
    if (lookValid && lookTrackColour == grid.getTrackColour())
        return look;
    // The track colour is not part of the note's tree, so no listener call reports it; it is
    // remembered and compared instead.
    lookTrackColour = grid.getTrackColour();
    // Without a velocity of its own the note counts as 64, which gives a brightness of about 0.62.
    const int velocity = (bool) tree[sid::useSoundVel] ? (int) tree[sid::soundVel] : defaultVelocity;
    const bool phantom = note.isPhantom();
    const auto fill = (phantom ? phantomColour : lookTrackColour).withBrightness (brightnessForVelocity (velocity));
    look.selected = isSelected();
    look.preview = isPreviewMode();
    look.body = phantom ? fill.withAlpha (0.5f) : fill;
    look.accent = look.preview ? previewAccent : fill;
    look.highlight = look.accent.brighter (0.3f);
    look.outline = look.preview ? previewOutline : (look.selected ? selectionColour : plainOutline);
    look.marksWritten = note.isScoreNote() && (note.hasSoundEdits() || look.preview);
    // Selection is tested first here, while in the outline preview wins. The values 1000 and 500
    // stay above the velocities of plain notes, which reach 127.
    if (look.selected)
        look.crowd = { false, 1000, selectionColour, false };
    else if (look.preview)
        look.crowd = { false, 500, previewAccent, false };
    else
        look.crowd = { false, velocity, fill, false };
    look.crowd.hidden = (bool) tree[sid::deleteRequested];
    // A phantom's body is half transparent, so a phantom does not count as opaque.
    look.crowd.opaqueInside = ! look.crowd.hidden && look.body.isOpaque() && look.highlight.isOpaque();
    lookValid = true;
    return look;
}

const RollNote::CrowdLook& RollNote::getCrowdLook() { return currentLook().crowd; }

juce::String RollNote::getTypeName() const
{
    if (note.isPhantom())
    {
        // StringArray returns an empty string for an index out of range, so a phantom without an
        // id yet shows blanks.
        const auto idf = juce::StringArray::fromTokens (tree[sid::phantomIdf].toString(), ",", "");
        return juce::String (getBarId()) + "." + juce::String (getPos()) + " | Idf:" + idf[0] + "." + idf[1];
    }
    return "W:d" + juce::String (note.getDur()) + " sd=" + juce::String (note.getSoundDur())
         + ((bool) tree[sid::useSoundDur] ? "Y" : "N") + " dlt=" + juce::String ((int) tree[sid::soundDelta])
         + ((bool) tree[sid::useSoundDelta] ? "Y" : "N") + " prev=" + (isPreviewMode() ? "1" : "0");
}

void RollNote::paint (juce::Graphics& g) { paintPlaced (g, false); }

void RollNote::paintUnderCover (juce::Graphics& g) { paintPlaced (g, true); }

void RollNote::paintPlaced (juce::Graphics& g, bool insideCovered)
{
    const auto& looks = currentLook();
    if (looks.crowd.hidden)
        return;
    const auto at = getPlacement();
    if (at.row == topBandRow || at.row == bottomBandRow)
        paintMarker (g, at.bounds, looks);
    else
        paintBody (g, at.bounds, looks, insideCovered);
}

void RollNote::paintMarker (juce::Graphics& g, juce::Rectangle<float> marker, const Look& looks)
{
    if (! looks.selected)
    {
        g.setColour (looks.accent);
        g.fillRoundedRectangle (marker, 2.0f);
        return;
    }
    // The frame, three pixels wide around a marker four pixels high, paints every pixel of the
    // marker opaque: its rounded fill would not show.
    g.setColour (selectionColour);
    g.drawRect (marker.expanded (1.0f), 3.0f);
    g.setColour (selectionFill);
    fillWhole (g, marker);
}

void RollNote::paintBody (juce::Graphics& g, juce::Rectangle<float> r, const Look& looks, bool insideCovered)
{
    // What a covered note would draw inside itself is painted over opaque before anything shows.
    const auto inside = r.reduced (1.0f);
    if (! insideCovered)
    {
        g.setColour (looks.body);
        fillWhole (g, inside);
        g.setColour (looks.highlight);
        fillWhole (g, inside.withHeight (1.0f));
    }
    if (looks.selected)
    {
        g.setColour (selectionColour);
        // The frame covers one pixel outside the note, its edge and one pixel inside. The outline
        // is drawn after it and stays on top.
        g.drawRect (r.expanded (1.0f), 3.0f);
    }
    g.setColour (looks.outline);
    outlineWithRoundedCorners (g, r);
    if (looks.selected)
    {
        g.setColour (selectionFill);
        fillWhole (g, r);
    }
    if (looks.marksWritten)
    {
        // Where the written note is while the note plays elsewhere.
        g.setColour (writtenBarColour);
        // The bar and position come from the tree, not from the cached start, which holds the
        // sounding or previewed place.
        g.fillRoundedRectangle (grid.barPosToX (getBarId(), getPos()), r.getY() + (r.getHeight() - markerHeight) / 2.0f,
                                grid.ticksToWidth (note.getTupletDur()), markerHeight, 4.0f);
    }
    const auto nameArea = r.reduced (4.0f);
    // A covered note still draws its name if the text could reach beyond the inside, where nothing
    // is sure to paint over it.
    if (nameArea.isEmpty() || (insideCovered && grid.getNoteNames().staysWithin (nameArea, inside)))
        return;
    g.setColour (noteNameColour);
    grid.getNoteNames().draw (g, cachedPitch, cachedSpelling, nameArea);
}

// Asking resets the flag, so each move is reported once. A note taken out and put back into the
// same list has the right parent again, yet the first call still answers false.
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
    grid.noteLookMayHaveChanged();
    // These two properties change the look but not the place, so the cached span stays valid.
    if (property == sid::deleteRequested || property == sid::selected)
    {
        grid.repaintGrid();
        return;
    }
    // The old place is repainted as well, so a moved note leaves nothing behind.
    LaneElem::repaint();
    // Has to stay between the two repaints: the first still works with the old cached place, the
    // second finds the cache stale and takes the new one.
    cacheValid = false;
    grid.noteSpanMayHaveChanged();
    LaneElem::repaint();
}
} // namespace lmv::roll
