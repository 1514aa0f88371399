#pragma once

#include "products/lmv/editor/lanes/LaneElem.h"
#include "products/lmv/editor/roll/IRollNote.h"
#include "products/lmv/model/Note.h"

namespace lmv::roll
{
class RollGrid;

/** One NOTE of a staff in the piano roll, drawn where it plays: score notes at their sound
    position and length, phantom notes as written, a note being dragged at its preview. Out of
    the vertical view it becomes a 4-pixel marker in the band at the top or bottom. */
class RollNote : public IRollNote, public LaneElem, private juce::ValueTree::Listener
{
public:
    /** Registers itself with the canvas's lane. */
    RollNote (RollGrid& canvas, juce::ValueTree noteTree);
    ~RollNote() override;

    void paint (juce::Graphics& g) override;
    /** Paints what still shows of the note where a later note of its row, starting at the same x
        and reaching as far, will fill its inside opaque: the body and a name drawn within it are
        left out, its edges drawn as ever. */
    void paintUnderCover (juce::Graphics& g);
    juce::Rectangle<float> getBounds() override;
    juce::String getTypeName() const override;

    /** The rectangle before out-of-view notes become markers, in whole pixels. */
    juce::Rectangle<float> getRawBounds();
    /** The top of a pitch's row in the grid's view, in whole pixels. */
    static float rowTopOf (const RollGrid& grid, int pitch);
    /** The same rectangle for a note starting at x, width pixels wide, in a row whose top is rowTop. */
    static juce::Rectangle<float> rawBoundsOf (const RollGrid& grid, float x, float width, float rowTop);
    /** A note's rectangle starting at x, width pixels wide, at a top and height already whole. */
    static juce::Rectangle<float> boundsAt (float x, float width, float top, float height);
    /** The ticks the note is drawn over, [start, start + length), its length taken as 0 if negative. */
    juce::Range<juce::int64> getSpan();

    static constexpr int topBandRow = 128, bottomBandRow = 129, rowCount = 130;
    static constexpr float minWidthPx = 3.0f;
    /** Where the note is drawn and in which row: its pitch, or the band it is a marker in. */
    struct Placement
    {
        juce::Rectangle<float> bounds;
        int row;
    };
    Placement getPlacement();
    /** The placement of a note whose raw bounds these are, at a pitch. */
    static Placement placementOf (const RollGrid& grid, juce::Rectangle<float> raw, int pitch);
    /** Whether a note this many pixels wide is shorter than the narrowest it is drawn, as in a zoomed-out view. */
    static bool isDrawnNarrowest (float width) { return width < minWidthPx; }
    /** The pitch the note is drawn at. */
    int getDrawnPitch();

    /** How the note shows in a column it shares with others: the colour it would lend it and how
        strongly (selected over previewed over louder). */
    struct CrowdLook
    {
        bool hidden;
        int strength;
        juce::Colour colour;
        /** Whether it fills its inside opaque, hiding whatever earlier notes drew there. */
        bool opaqueInside;
    };
    const CrowdLook& getCrowdLook();

    int getBarId() const;
    int getPos() const;
    int getPitch() const;
    bool isPreviewMode() const;
    bool isSelected() const;
    void resetSound();

    const juce::ValueTree& getNoteTree() const { return tree; }
    /** True when the note is in the list and has not left it since the last call; clears the mark. */
    bool stayedIn (const juce::ValueTree& noteList);

private:
    void refreshCache();
    void refreshCacheIfStale();
    /** Everything painting reads of the note's properties, kept until one of them changes. */
    struct Look
    {
        CrowdLook crowd;
        juce::Colour body, accent, highlight, outline;
        bool selected, preview, marksWritten;
    };
    const Look& currentLook();
    void paintPlaced (juce::Graphics& g, bool insideCovered);
    void paintMarker (juce::Graphics& g, juce::Rectangle<float> marker, const Look& looks);
    void paintBody (juce::Graphics& g, juce::Rectangle<float> r, const Look& looks, bool insideCovered);

    void valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier& property) override;
    void valueTreeParentChanged (juce::ValueTree& changed) override;

    juce::ValueTree tree;
    Note note;
    RollGrid& grid;
    juce::uint32 cachedBarsVersion = 0;
    bool cacheValid = false;
    bool lookValid = false;
    Look look {};
    juce::Colour lookTrackColour;
    bool movedSinceCheck = false;
    int cachedPitch = 0;
    std::optional<int> cachedSpelling;

    JUCE_DECLARE_WEAK_REFERENCEABLE (RollNote)
};
} // namespace lmv::roll
