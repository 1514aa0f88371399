/*
 * Draws one bar as a filled, outlined block and keeps its tick range in step with the bar tree.
 * The constructor reads the range once, and later changes of the bar's own properties read it
 * again through syncFromBar().
 */
#include "products/lmv/audio/lanes/Clip.h"

#include "products/lmv/model/TrackStyleSvc.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
Clip::Clip (ILane* lane, juce::ValueTree barToShow, TrackStyleSvc* trackStyles, Staff staffToShow)
    : LaneElem (lane), bar (std::move (barToShow)), styles (trackStyles), staff (std::move (staffToShow))
{
    bar.addListener (this);
    syncFromBar();
}

Clip::~Clip() { bar.removeListener (this); }

int Clip::getBarId() const { return bar.getProperty (sid::id, -1); }

void Clip::syncFromBar()
{
    startTick = bar.getProperty (sid::globalPos, 0);
    length = bar.getProperty (sid::length, -1);
    repaint();
}

juce::Rectangle<float> Clip::getBounds() { return { getX(), 0.0f, getWidth(), height }; }

void Clip::paint (juce::Graphics& g)
{
    const auto r = getBounds();
    // The height field starts at 0 and is set from outside, so a block that has not been sized yet
    // draws nothing.
    if (r.getWidth() <= 0 || r.getHeight() <= 0)
        return;
    g.setColour (styles->getStyle (staff).colour);
    g.fillRect (r);
    g.setColour (juce::Colour (0xff333333));
    g.drawRect (r, 1.0f);
}

// A ValueTree listener also hears changes in the tree's descendants; the comparison lets only the
// bar's own properties through.
void Clip::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    if (tree == bar)
        syncFromBar();
}
} // namespace lmv
