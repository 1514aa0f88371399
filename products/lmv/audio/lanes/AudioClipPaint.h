#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace lmv
{
class AudioLane;

/** The colours of a clip block. */
namespace clipcolours
{
inline const juce::Colour base { 0xff0071bc };
/** White overlaid with the base at a quarter alpha. */
inline const juce::Colour tint { 0xffbedaed };
inline const juce::Colour highlight { 0xffcde2f1 };
inline const juce::Colour shadow { 0xff005086 };
inline const juce::Colour outline { 0xff111111 };
inline const juce::Colour selectedOutline { 0xff3fa9f5 };
inline const juce::Colour missingText { 0xff8b0000 };
} // namespace clipcolours

/** The stretch of a medium a clip shows: its first sample and how many follow. */
struct SampleWindow
{
    juce::int64 start = 0;
    juce::int64 count = 0;
};

/** The samples under the waveform area w of a clip drawn at b, scaled linearly over the clip's
    width, for a medium of bufferSamples samples. */
SampleWindow waveformWindow (const juce::ValueTree& clip, juce::int64 bufferSamples,
                             juce::Rectangle<int> b, juce::Rectangle<int> w);

/** The clip block at b, drawn only where it reaches into the visible area v (plus 6 px). */
void paintClip (juce::Graphics& g, AudioLane& lane, const juce::ValueTree& clip, juce::Rectangle<int> b,
                juce::Rectangle<int> v, bool withName);
void paintClipName (juce::Graphics& g, AudioLane& lane, const juce::ValueTree& clip, juce::Rectangle<int> a,
                    float headerHeight, float alpha);
/** The waveform, or the "Building peaks...", "File not found: " or "Not played: <why>: " state, inside w. */
void paintClipWaveform (juce::Graphics& g, AudioLane& lane, const juce::ValueTree& clip, juce::Rectangle<int> b,
                        juce::Rectangle<int> w);
/** What a clip without peaks tells of its medium: "File not found: <path>", "Not played: <why>:
    <path>" when its peaks could not be built, or nothing for an unknown medium or one still read. */
juce::String mediaTroubleText (const AudioLane& lane, const juce::String& mediaId);
/** The clip at the given opacity from a rendering kept in cache (without the name, which is drawn
    directly); clips too small or wider than 8192 px are drawn in a transparency layer instead. */
void paintClipCached (juce::Graphics& g, AudioLane& lane, const juce::ValueTree& clip, juce::Rectangle<int> r,
                      float opacity, juce::Image& cache);
} // namespace lmv
