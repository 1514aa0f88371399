/*
 * Converts between lane pixels, stored values, semitones and display text. The y axis is inverted,
 * so the maximum value sits at the top margin and 0 at the bottom one.
 */
#include "products/lmv/model/ControllerLaneValues.h"

#include <cmath>

namespace lmv
{
namespace
{
int maxValue (bool highResolution) { return highResolution ? 1023 : 127; }
}

int yToControllerValue (int y, int laneHeight, int margin, bool highResolution)
{
    const int max = maxValue (highResolution);
    const int span = laneHeight - 2 * margin;
    const float t = span != 0 ? (float) (y - margin) / (float) span : 0.0f;
    // With height 147, margin 10 and the 0..127 scale, y 10 gives 127, y 47 gives 90 and y 137
    // gives 0.
    const int value = max - (int) std::nearbyint (t * (float) max);
    return juce::jlimit (0, max, value);
}

int controllerValueToY (int value, int laneHeight, int margin, bool highResolution)
{
    const int max = maxValue (highResolution);
    return margin + (int) std::nearbyint ((double) (laneHeight - 2 * margin) * ((double) (max - value) / (double) max));
}

int pitchBendToValue (float semitones)
{
    // One semitone gives 768; two would give 1024 and are cut to 1023.
    return juce::jlimit (0, 1023, (int) std::round (semitones * 256.0f + 512.0f));
}

int snapPitchBendValue (int value)
{
    const double semitones = (value - 512) / 256.0;
    // 600 is 0.34375 semitones, snaps to 0.35 and comes back as 602.
    const double snapped = juce::jlimit (-2.0, 2.0, std::round (semitones / 0.05) * 0.05);
    return pitchBendToValue ((float) snapped);
}

juce::String formatControllerValue (int value, bool highResolution)
{
    if (highResolution)
    {
        const double semitones = (value - 512) / 256.0;
        // One step off centre is about 0.004 semitones and also reads "0".
        if (std::abs (semitones) < 0.005)
            return "0";
        return (semitones > 0 ? "+" : "") + juce::String (semitones, 2);
    }
    return (value > 64 ? "+" : "") + juce::String (value - 64);
}
} // namespace lmv
