#pragma once

#include "products/lmv/editor/lanes/BarIndex.h"
#include "products/lmv/editor/lanes/ILane.h"
#include "products/lmv/editor/lanes/GridColumns.h"
#include "products/lmv/editor/lanes/GridRun.h"
#include "products/lmv/editor/lanes/LaneElem.h"
#include "products/lmv/editor/lanes/PackedColumns.h"
#include "products/lmv/model/Bar.h"
#include "products/lmv/model/LaneContext.h"

#include <unordered_set>
#include <vector>

namespace lmv
{
/** The base of every timeline canvas: the tick/pixel mapping over the shared CAMERA_STATE
    ("scrollX", "zoomX", read at every call), culled painting and hit testing of its elements, and
    the bar, beat and snap grid. Elements are not owned. */
class Lane : public ILane
{
public:
    static constexpr float defaultZoomX = 0.15625f;

    explicit Lane (LaneContext context);

    float tickToX (int ticks) const override;
    float poserToX (const Poser& poser) const override;
    float barPosToX (int barId, int ticks) const override;
    float ticksToWidth (int ticks) const override;
    float pxToTicks (float width) const override;
    int toGlobalTicks (int barId, int ticks) const override;
    float xToTicks (float x) const override;
    std::optional<Poser> xToPoser (float x) const override;
    /** Repaints areaToRepaint (area). */
    void repaintArea (juce::Rectangle<float> area) override;
    /** The area rounded, grown by a pixel on each side and cut to the lane; empty for an empty area. */
    juce::Rectangle<int> areaToRepaint (juce::Rectangle<float> area) const;
    void paintUnderElems (juce::Graphics&) override {}
    void paintOverElems (juce::Graphics&) override {}

    void addElem (LaneElem* elem);
    /** Removes every occurrence, keeping the order of the rest. */
    void removeElem (LaneElem* elem);
    /** Removes all of them in one pass, keeping the order of the rest. */
    void removeElems (const std::unordered_set<LaneElem*>& elems);
    const std::vector<LaneElem*>& getElems() const { return elems; }
    /** The topmost (last painted) element containing the point, or null. */
    LaneElem* findElemAt (float x, float y) const;

    void paint (juce::Graphics& g) override { paintLane (g); }
    void paintLane (juce::Graphics& g);
    /** Paints the elements that reach into the lane, in order; lanes whose elements can crowd
        the pixel columns draw them their own way. */
    virtual void paintElems (juce::Graphics& g);
    /** Whether an element with these bounds reaches into the lane (or its margin) at all. */
    bool isInView (juce::Rectangle<float> bounds) const;

    bool isBarVisible (const Bar& bar, float left, float right) const;
    void paintBarGrid (juce::Graphics& g);
    void paintSnapGrid (juce::Graphics& g);
    void paintBeatTicks (juce::Graphics& g, const Bar& bar, juce::Colour colour, float yBottom, float yTop);

    struct GridColours
    {
        juce::Colour bar, beat, contrast;
    };
    void setGridTheme (int theme) { gridTheme = theme; }
    GridColours getGridColours() const;

    float originX() const { return tickToX (0); }
    float scoreEndX() const { return tickToX (bars.totalLength()); }
    std::optional<float> poserToXIfBar (const Poser& poser) const;
    float getZoomX() const;

    const LaneContext& getContext() const { return context; }
    const BarIndex& getBarIndex() const { return bars; }

private:
    struct Camera
    {
        float zoomX;
        int roundedScrollX;
    };
    /** Holds the camera fixed for the length of one paint. */
    struct ScopedPaintCamera
    {
        explicit ScopedPaintCamera (Lane& lane);
        ~ScopedPaintCamera();
        Lane& lane;
    };

    bool isSpanVisible (int globalPos, int length, float left, float right) const;
    static constexpr int beatStrength = 0, barStrength = 1;
    /** The state of one pass of grid lines drawn left to right. */
    struct LineFills
    {
        GridColumns columns;
        GridRun barLines;
        const PackedColumns& packed;
    };
    void paintBeats (juce::Graphics& g, int globalPos, int length, int beatTicks, juce::Colour colour, float top, float height,
                     LineFills& fills);
    /** Finds the columns where the bar lines of this paint stand packed. */
    void findPackedColumns();
    int roundedScrollX() const;

    std::vector<LaneElem*> elems;
    Score score;
    LaneContext context;
    int gridTheme = 0;
    BarIndex bars;
    std::optional<Camera> paintCamera;
    PackedColumns packedColumns;
};
} // namespace lmv
