#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace lmv
{
/** The waveform of one media file as a three-level pyramid of signed 8-bit minima and maxima
    (256, 2048 and 16384 frames per entry; v stands for v / 127). Shared by pointer and never
    changed once filled. */
class AudioWaveformBuffer
{
public:
    struct Level
    {
        juce::int32 samplesPerPeak = 0;
        std::vector<juce::int8> mins, maxs;
    };

    struct SourceVersion
    {
        juce::int64 fileSize = 0;
        juce::int64 modificationTime = 0;
    };

    static constexpr int numLevels = 3;
    static constexpr juce::int32 level0SamplesPerPeak = 256;
    static constexpr juce::int32 levelFactor = 8;

    static juce::int32 samplesPerPeakOf (int level);
    /** ceil (numSamples / samplesPerPeak), 0 for lengths of 0 or less. */
    static juce::int64 entriesFor (juce::int64 numSamples, juce::int32 samplesPerPeak);

    /** Stores everything when the levels fit the length (see the validation in the .cpp); otherwise
        the buffer is unchanged and the levels are dropped. */
    bool setLevels (std::vector<Level> levels, juce::int64 numSamples, int numChannels, double sampleRate,
                    SourceVersion source);
    /** Level 0 from the given entries; levels 1 and 2 merge groups of 8 entries of the level below. */
    static std::vector<Level> buildLevels (std::vector<juce::int8> mins, std::vector<juce::int8> maxs);

    /** Draws frames startSample .. startSample + numSamples - 1 (numSamples <= 0: to the end) across
        the area, full scale at 45 % of its height on either side of the centre line. */
    void draw (juce::Graphics& g, juce::Rectangle<int> area, juce::Colour colour,
               juce::int64 startSample, juce::int64 numSamples) const;
    /** The level draw() reads for a span of frames over a width in pixels. */
    int levelForDrawing (juce::int64 span, int width) const;

    const std::vector<Level>& getLevels() const { return levels; }
    juce::int64 getNumSamples() const { return numSamples; }
    int getNumChannels() const { return numChannels; }
    double getSampleRate() const { return sampleRate; }
    SourceVersion getSourceVersion() const { return source; }

private:
    std::vector<Level> levels;
    juce::int64 numSamples = 0;
    int numChannels = 0;
    double sampleRate = 0.0;
    SourceVersion source;
};
} // namespace lmv
