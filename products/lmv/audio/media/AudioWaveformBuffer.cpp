/*
 * Keeps a waveform at three resolutions and paints a range of it one pixel column at a time.
 * buildLevels() derives the two coarser levels from the finest, setLevels() takes a set only when
 * every size fits the stated length, and draw() relies on that check when it indexes entries.
 * Nothing can be drawn until setLevels() has succeeded once.
 */
#include "products/lmv/audio/media/AudioWaveformBuffer.h"

namespace lmv
{
juce::int32 AudioWaveformBuffer::samplesPerPeakOf (int level)
{
    juce::int32 spp = level0SamplesPerPeak;
    for (int k = 0; k < level; ++k)
        spp *= levelFactor;
    return spp;
}

juce::int64 AudioWaveformBuffer::entriesFor (juce::int64 length, juce::int32 samplesPerPeak)
{
    // Rounds up without adding to length, so a huge length cannot overflow: 256 frames at 256 per
    // entry give 255 / 256 + 1 = 1, and 257 give 256 / 256 + 1 = 2.
    return length <= 0 ? 0 : (length - 1) / samplesPerPeak + 1;
}

bool AudioWaveformBuffer::setLevels (std::vector<Level> newLevels, juce::int64 length, int channels, double rate,
                                     SourceVersion version)
{
    // The negated comparison also refuses a NaN rate, which rate <= 0.0 would let through.
    if (length <= 0 || ! (rate > 0.0) || newLevels.size() != (size_t) numLevels)
        return false;
    for (int k = 0; k < numLevels; ++k)
    {
        const auto& level = newLevels[(size_t) k];
        const auto expected = entriesFor (length, samplesPerPeakOf (k));
        if (level.samplesPerPeak != samplesPerPeakOf (k) || (juce::int64) level.mins.size() != expected
            || level.maxs.size() != level.mins.size())
            return false;
    }
    // Assignment starts only after every level has passed, so a refusal leaves the earlier
    // waveform whole.
    levels = std::move (newLevels);
    numSamples = length;
    numChannels = channels;
    sampleRate = rate;
    source = version;
    return true;
}

std::vector<AudioWaveformBuffer::Level> AudioWaveformBuffer::buildLevels (std::vector<juce::int8> mins,
                                                                          std::vector<juce::int8> maxs)
{
    std::vector<Level> result (numLevels);
    result[0] = { samplesPerPeakOf (0), std::move (mins), std::move (maxs) };
    for (size_t k = 1; k < (size_t) numLevels; ++k)
    {
        const auto& finer = result[k - 1];
        auto& level = result[k];
        level.samplesPerPeak = samplesPerPeakOf ((int) k);
        // Rounds up so a partial last group keeps its entry: 9 finer entries give (9 + 7) / 8 = 2,
        // the second covering entry 8 alone. Rounding up level by level gives the same count as
        // entriesFor() on the whole length, which setLevels() demands.
        const auto count = (finer.mins.size() + levelFactor - 1) / levelFactor;
        level.mins.resize (count);
        level.maxs.resize (count);
        for (size_t j = 0; j < count; ++j)
        {
            const auto first = j * levelFactor;
            const auto last = std::min (first + levelFactor, finer.mins.size());
            level.mins[j] = *std::min_element (finer.mins.begin() + (std::ptrdiff_t) first, finer.mins.begin() + (std::ptrdiff_t) last);
            level.maxs[j] = *std::max_element (finer.maxs.begin() + (std::ptrdiff_t) first, finer.maxs.begin() + (std::ptrdiff_t) last);
        }
    }
    return result;
}

int AudioWaveformBuffer::levelForDrawing (juce::int64 span, int width) const
{
    const auto samplesPerPixel = (double) span / (double) juce::jmax (1, width);
    // Tries the coarsest level first and takes the first whose entries are no wider than a pixel.
    // 1,000,000 frames over 400 pixels are 2500 per pixel, so 16384 is too coarse and level 1 with
    // 2048 is used. Below 2048 per pixel the result is level 0.
    for (int k = numLevels - 1; k > 0; --k)
        if ((double) levels[(size_t) k].samplesPerPeak <= samplesPerPixel)
            return k;
    return 0;
}

void AudioWaveformBuffer::draw (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour,
                                juce::int64 startSample, juce::int64 count) const
{
    if (numSamples <= 0 || levels.empty() || area.getWidth() < 2 || area.getHeight() < 2)
        return;
    const auto first = juce::jlimit ((juce::int64) 0, numSamples, startSample);
    const auto rest = numSamples - first;
    const auto span = count > 0 ? juce::jmin (rest, count) : rest;
    if (span <= 0)
        return;
    const auto width = area.getWidth();
    const auto samplesPerPixel = (double) span / width;
    const auto& level = levels[(size_t) levelForDrawing (span, width)];
    const auto n = (juce::int64) level.mins.size();
    const auto spp = (juce::int64) level.samplesPerPeak;
    const auto cy = (float) area.getY() + (float) area.getHeight() * 0.5f;
    const auto k = (float) area.getHeight() * 0.45f / 127.0f;

    juce::RectangleList<float> columns;
    columns.ensureStorageAllocated (width);
    for (int i = 0; i < width; ++i)
    {
        // The start rounds down and the end rounds up, so entries that straddle a column edge
        // count in both columns. With 256 frames per entry and 300 per pixel, column 1 spans
        // frames 300 to 600 and reads entries 1 and 2. The limits guarantee at least one entry
        // when a pixel is narrower than an entry.
        const auto p = juce::jlimit ((juce::int64) 0, n - 1, (first + (juce::int64) (i * samplesPerPixel)) / spp);
        const auto endFrame = first + (juce::int64) ((i + 1) * samplesPerPixel);
        const auto e = juce::jlimit (p + 1, n, (endFrame + spp - 1) / spp);
        // Starting both at 0 makes each column touch the centre line, even where the signal stays
        // on one side of it.
        int lo = 0, hi = 0;
        for (auto j = p; j < e; ++j)
        {
            lo = juce::jmin (lo, (int) level.mins[(size_t) j]);
            hi = juce::jmax (hi, (int) level.maxs[(size_t) j]);
        }
        const auto top = cy - (float) hi * k;
        // Silence has hi equal to lo, and the one-pixel minimum keeps it visible as a line.
        const auto height = juce::jmax (1.0f, (float) (hi - lo) * k);
        columns.addWithoutMerging ({ (float) (area.getX() + i), top, 1.0f, height });
    }
    g.setColour (colour);
    g.fillRectList (columns);
}
} // namespace lmv
