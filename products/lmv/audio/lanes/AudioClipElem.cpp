/*
 * Draws one clip of an audio lane and keeps it in step with the clip's tree. Start and length are
 * copied from the tree by syncFromTree, which runs on construction and again whenever a property
 * that affects them changes; other visible properties only cause a repaint. The lane sets height,
 * dimming and hover from outside. Dimmed clips are painted through an image cache, which is
 * dropped on each property change of the clip.
 */
#include "products/lmv/audio/lanes/AudioClipElem.h"

#include "products/lmv/audio/lanes/AudioClipPaint.h"
#include "products/lmv/audio/lanes/AudioLane.h"
#include "products/lmv/editor/lanes/RoundEven.h"
#include "products/lmv/state/ScoreIds.h"

#include <algorithm>

namespace lmv
{
namespace
{
constexpr int minHandleWidth = 24;
constexpr float handleSize = 8.0f;
constexpr float dimmedOpacity = 0.75f;
} // namespace

AudioClipElem::AudioClipElem (AudioLane& owningLane, juce::ValueTree clipTree)
    : LaneElem (&owningLane), lane (owningLane), clip (std::move (clipTree))
{
    // JUCE ties listeners to one ValueTree object and not to the data it shares, so the member
    // itself is registered and later unregistered.
    clip.addListener (this);
    syncFromTree();
}

AudioClipElem::~AudioClipElem() { clip.removeListener (this); }

void AudioClipElem::syncFromTree()
{
    repaint(); // where the clip was, so a moved or shortened clip leaves nothing behind
    startTick = clip.getProperty (sid::startTicks, 0);
    // A missing, zero or negative length counts as 1 tick.
    length = std::max ((int) clip.getProperty (sid::lengthTicks, 0), 1);
    height = (float) lane.getHeight();
    repaint();
}

juce::Rectangle<float> AudioClipElem::getBounds() { return { getX(), 0.0f, getWidth(), height }; }

void AudioClipElem::paint (juce::Graphics& g)
{
    const auto b = getBounds();
    const juce::Rectangle<int> r (roundEven (b.getX()), roundEven (b.getY()), roundEven (b.getWidth()),
                                  roundEven (b.getHeight()));
    if (dimmed)
    {
        // A dimmed clip shows no handles, even while hovered.
        paintClipCached (g, lane, clip, r, dimmedOpacity, imageCache);
        return;
    }
    paintClip (g, lane, clip, r, lane.getLocalBounds(), true);
    // At 24 pixels the two handles still fit side by side, covering 3 to 11 and 13 to 21 from the
    // left edge.
    if (hovered && r.getWidth() >= minHandleWidth)
        paintHandles (g, r);
}

void AudioClipElem::paintHandles (juce::Graphics& g, juce::Rectangle<int> r) const
{
    const auto h = (float) r.getHeight();
    if (h < handleSize)
        return;
    const auto top = (float) r.getY();
    // The header takes at most 20 pixels. A clip 60 high leaves 40 below it and gets its handles
    // centred at 40; one 26 high leaves only 6, less than a handle, so they are centred at 13.
    const auto headerBottom = top + std::min (h, 20.0f);
    const auto below = top + h - headerBottom;
    // Handles sit in the middle of the waveform area, or of the whole clip when that area is too small.
    const auto cy = below >= handleSize ? headerBottom + below / 2 : top + h / 2;
    // Both handles keep 3 pixels from their edge; on the right that is 11, as the handle's own 8
    // are added.
    for (const auto x : { (float) r.getX() + 3, (float) r.getRight() - 11 })
    {
        const juce::Rectangle<float> square (x, cy - handleSize / 2, handleSize, handleSize);
        g.setColour (juce::Colours::white);
        g.fillRect (square);
        g.setColour (clipcolours::outline);
        g.drawRect (square, 1.0f);
    }
}

void AudioClipElem::setHeight (float newHeight)
{
    height = newHeight;
    repaint();
}

void AudioClipElem::setDimmed (bool shouldBeDimmed)
{
    if (dimmed == shouldBeDimmed)
        return;
    dimmed = shouldBeDimmed;
    // Only dimmed painting uses the cache, so its memory is given back when the drag ends.
    if (! dimmed)
        imageCache = {};
    repaint();
}

void AudioClipElem::setHovered (bool shouldBeHovered)
{
    if (hovered == shouldBeHovered)
        return;
    hovered = shouldBeHovered;
    repaint();
}

void AudioClipElem::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A ValueTree listener also hears changes in the tree's children, which do not concern this
    // block.
    if (tree != clip)
        return;
    // Dropped before any repaint, or a dimmed clip would go on showing its old state.
    imageCache = {};
    if (property == sid::mediaId)
    {
        lane.refreshPeakRequests();
        syncFromTree();
    }
    else if (property == sid::startTicks || property == sid::lengthTicks)
        syncFromTree();
    else if (property == sid::selected || property == sid::sourceOffsetSamples
             || property == sid::sourceLengthSamples || property == sid::gain)
        repaint();
}
} // namespace lmv
