#pragma once

#include <juce_core/juce_core.h>

// Pitch names and the short texts command descriptions and labels are made of.
namespace nvk
{
bool parsePitch (const juce::String& text, int& midi, int& diatonic);
juce::String pitchName (int midi, int diatonic);

juce::String numberText (double number);
juce::String printedBarOf (const juce::var& context, int bar);
juce::String printedBarNumber (const juce::var& context, int bar);
juce::String barRangeText (const juce::var& context, int a, int b);
juce::String barLabel (const juce::var& context, int bar);
juce::String beatText (int ticks);
/** "bar <printed>", then ", beat <n>" when the position is past the start of the bar. */
juce::String barPositionText (const juce::var& context, int bar, int ticks);
juce::String cleanText (const juce::String& text);

juce::String instrumentNameOf (const juce::var& entry);
juce::String staffLabel (const juce::var& context, int staffNum);
juce::String labelStem (const juce::var& entry);
juce::String instrumentLabel (const juce::var& context, int staffNum);
juce::String staffListText (const juce::var& context, const juce::var& staffNums, const juce::String& fallback);
juce::String staffRangeText (const juce::var& context, int a, int b);
} // namespace nvk
