/*
 * Draws clip blocks in two ways: paintClip draws one directly, while paintClipCached keeps such a
 * rendering in an image and draws it faded. Both ask the lane for the peaks, display name and file
 * state that belong to the clip's medium id. waveformWindow maps the visible pixels to samples, so
 * a partly visible clip draws just the stretch in view. When there are no peaks, a text takes the
 * waveform's place.
 */
#include "products/lmv/audio/lanes/AudioClipPaint.h"

#include "core/ShownText.h"
#include "products/lmv/audio/lanes/AudioLane.h"
#include "products/lmv/audio/media/AudioWaveformBuffer.h"
#include "products/lmv/editor/lanes/RoundEven.h"
#include "products/lmv/state/ScoreIds.h"

#include <algorithm>
#include <cmath>

namespace lmv
{
namespace
{
constexpr float visibleMargin = 6.0f;
constexpr float maxHeader = 20.0f;
constexpr int maxCachedWidth = 8192;
constexpr int stateTextInset = 8;

juce::String paintedClipMediaId (const juce::ValueTree& clip) { return clip[sid::mediaId].toString().trim(); }

juce::Font clipFont() { return juce::Font (12.0f); }

juce::Rectangle<int> stateTextArea (juce::Rectangle<int> w)
{
    return { w.getX() + stateTextInset, w.getY() + stateTextInset, std::max (w.getWidth() - 2 * stateTextInset, 0),
             std::max (w.getHeight() - 2 * stateTextInset, 0) };
}
} // namespace

SampleWindow waveformWindow (const juce::ValueTree& clip, juce::int64 bufferSamples, juce::Rectangle<int> b,
                             juce::Rectangle<int> w)
{
    const auto offset = (juce::int64) clip.getProperty (sid::sourceOffsetSamples, 0);
    auto length = (juce::int64) clip.getProperty (sid::sourceLengthSamples, 0);
    // Without a stored length the clip shows the rest of the medium after its offset.
    if (length < 1)
        length = std::max<juce::int64> (bufferSamples - offset, 0);
    const auto width = (double) b.getWidth();
    // The edges of w as fractions of the clip's width. For b at x 100, 200 wide, and w from 150 to
    // 250 they are 0.25 and 0.75; offset 1000 and length 48000 then give start 13000 and count
    // 24000. The width of b must not be 0, which paintClip sees to.
    const auto from = (w.getX() - b.getX()) / width;
    const auto to = (w.getRight() - b.getX()) / width;
    SampleWindow window;
    window.start = offset + std::llround ((double) length * from);
    window.count = std::max<juce::int64> (std::llround ((to - from) * (double) length), 1);
    return window;
}

void paintClip (juce::Graphics& g, AudioLane& lane, const juce::ValueTree& clip, juce::Rectangle<int> b,
                juce::Rectangle<int> v, bool withName)
{
    const auto i = b.getIntersection (v);
    if (b.getWidth() <= 1 || i.getWidth() <= 0 || i.getHeight() <= 0)
        return;
    // Very wide clips are drawn only a little beyond what is visible.
    const auto x0 = std::max ((float) b.getX(), (float) v.getX() - visibleMargin);
    // The 6 px margin is wider than the largest corner radius, 5, so the rounded ends of a cut
    // clip fall outside the view. A clip from -100 to 10000 in a view from 0 to 500 is drawn from
    // -6 to 506.
    const auto x1 = std::min ((float) b.getRight(), (float) v.getRight() + visibleMargin);
    const auto a = std::max (x1 - x0, 0.0f);
    const auto u = (float) b.getHeight();
    const auto y = (float) b.getY();
    const auto radius = std::min ({ a / 2, u / 2, 5.0f });

    g.setColour (clipcolours::base);
    g.fillRoundedRectangle (x0, y, a, u, radius);
    {
        juce::Graphics::ScopedSaveState state (g);
        juce::Path shape;
        shape.addRoundedRectangle (x0, y, a, u, radius);
        // Keeps header and waveform inside the rounded corners; the saved state lifts this again
        // before the outline is drawn.
        g.reduceClipRegion (shape);
        const auto header = std::max (std::min (u, maxHeader), 0.0f);
        g.setColour (clipcolours::tint);
        g.fillRect (x0, y, a, header);
        // Name and waveform are laid out in the visible part i, not in b, so the name stays
        // readable when the clip's left end is scrolled out.
        if (withName)
            paintClipName (g, lane, clip, i, header, 1.0f);
        const auto headerPixels = roundEven (header);
        if (i.getHeight() - headerPixels > 0)
            paintClipWaveform (g, lane, clip, b, i.withTrimmedTop (headerPixels));
        g.setColour (clipcolours::highlight);
        g.fillRect (x0 + 1, y + 1, std::max (a - 2, 0.0f), 1.0f);
        if (u > 4)
        {
            g.setColour (clipcolours::shadow);
            g.fillRect (x0 + 1, y + u - 2, std::max (a - 2, 0.0f), 1.0f);
        }
    }
    const bool selected = clip[sid::selected];
    const auto t = selected ? 2.0f : 1.0f;
    g.setColour (selected ? clipcolours::selectedOutline : clipcolours::outline);
    g.drawRoundedRectangle (x0 + t / 2, y + t / 2, std::max (a - t, 0.0f), std::max (u - t, 0.0f), radius, t);
}

void paintClipName (juce::Graphics& g, AudioLane& lane, const juce::ValueTree& clip, juce::Rectangle<int> a,
                    float headerHeight, float alpha)
{
    const auto name = lane.getMediaDisplayName (paintedClipMediaId (clip));
    const auto w = (float) std::max (a.getWidth() - 12, 0);
    const auto h = std::max (headerHeight, 0.0f);
    if (name.isEmpty() || w <= 0 || h <= 0)
        return;
    g.setColour (clipcolours::base.withMultipliedAlpha (alpha));
    g.setFont (clipFont());
    g.drawText (name, juce::Rectangle<float> ((float) a.getX() + 6, (float) a.getY(), w, h),
                juce::Justification::centredLeft, true);
}

void paintClipWaveform (juce::Graphics& g, AudioLane& lane, const juce::ValueTree& clip, juce::Rectangle<int> b,
                        juce::Rectangle<int> w)
{
    const auto id = paintedClipMediaId (clip);
    // Peaks win over any message; the trouble text is asked for when there are neither peaks nor a
    // build in progress, and it may be empty.
    if (const auto peaks = lane.getPeakBuffer (id))
    {
        const auto window = waveformWindow (clip, peaks->getNumSamples(), b, w);
        peaks->draw (g, w, clipcolours::tint, window.start, window.count);
        return;
    }
    g.setFont (clipFont());
    if (lane.isBuildingPeaks (id))
    {
        g.setColour (clipcolours::tint);
        g.drawText ("Building peaks...", stateTextArea (w), juce::Justification::centredLeft, true);
        return;
    }
    g.setColour (clipcolours::missingText);
    g.drawFittedText (mediaTroubleText (lane, id), stateTextArea (w), juce::Justification::centredLeft, 3);
}

juce::String mediaTroubleText (const AudioLane& lane, const juce::String& mediaId)
{
    const auto file = lane.resolveMediaFile (mediaId);
    if (file.getFullPathName().isEmpty())
        return {};
    // Checked before the failure, so a file that has gone missing is reported as such even if a
    // failure is also known.
    if (! file.existsAsFile())
        return "File not found: " + utils::shownPath (file.getFullPathName());
    if (const auto failure = lane.getPeakFailure (mediaId); failure.isNotEmpty())
        return "Not played: " + failure + ": " + utils::shownPath (file.getFullPathName());
    return {};
}

void paintClipCached (juce::Graphics& g, AudioLane& lane, const juce::ValueTree& clip, juce::Rectangle<int> r,
                      float opacity, juce::Image& cache)
{
    if (r.getWidth() <= 1 || r.getHeight() <= 1 || r.getWidth() > maxCachedWidth)
    {
        cache = {};
        g.beginTransparencyLayer (opacity);
        paintClip (g, lane, clip, r, lane.getLocalBounds(), true);
        g.endTransparencyLayer();
        return;
    }
    const auto v = r.getIntersection (lane.getLocalBounds());
    if (v.getWidth() <= 0 || v.getHeight() <= 0)
        return;
    // Only a change of size renders the image again. A change of peaks, or in the clip itself,
    // shows after the caller has cleared the cache, as the lane does for its ghosts when the peak
    // cache reports a change.
    if (! cache.isValid() || cache.getWidth() != r.getWidth() || cache.getHeight() != r.getHeight())
    {
        cache = juce::Image (juce::Image::ARGB, r.getWidth(), r.getHeight(), true);
        juce::Graphics imageGraphics (cache);
        const juce::Rectangle<int> whole (0, 0, r.getWidth(), r.getHeight());
        // The full block is rendered, including parts outside the lane, so that it can be moved
        // without a new rendering. The name is left out because its place depends on the visible
        // part.
        paintClip (imageGraphics, lane, clip, whole, whole, false);
    }
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOpacity (opacity);
        g.drawImageAt (cache, r.getX(), r.getY());
    }
    paintClipName (g, lane, clip, v, (float) std::min (r.getHeight(), 20), opacity);
}
} // namespace lmv
