#pragma once

#include <juce_core/juce_core.h>

/** Value scales shared by the controller and pitch-bend lanes. The flag selects the high-resolution
    pitch-bend scale (0..1023, centre 512, 256 steps per semitone); otherwise 0..127 (centre 64). */
namespace lmv
{
int yToControllerValue (int y, int laneHeight, int margin, bool highResolution);
int controllerValueToY (int value, int laneHeight, int margin, bool highResolution);
int pitchBendToValue (float semitones);
/** To the nearest 0.05 semitone within +-2 semitones. */
int snapPitchBendValue (int value);
/** "+0.25", "0", "-0.50" in semitones on the high-resolution scale; "+36", "0", "-64" otherwise. */
juce::String formatControllerValue (int value, bool highResolution);
} // namespace lmv
