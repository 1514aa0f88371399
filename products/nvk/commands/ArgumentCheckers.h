#pragma once

#include "core/HostTicks.h"
#include "core/ShownText.h"

#include <juce_core/juce_core.h>

#include <optional>

// Small readers and checkers shared by every command: they read the model's arguments, check them
// against the score context and turn them into internal bars, ticks and staff numbers. A checker
// that fails returns false and puts one message for the model into the error text.
namespace nvk
{
using utils::ticksPerQuarter;

std::optional<int> readInt (const juce::var& value);
std::optional<double> readNumber (const juce::var& value);
/** A whole-number field of a normalised command, 0 when it has none. */
int intField (const juce::var& command, const juce::String& name);
/** Whole numbers as a JSON array, such as a normalised staff list. */
juce::var intArray (const juce::Array<int>& values);
/** Quarter notes as ticks, rounded to the nearest tick with halves to the even one. */
double quartersToTicks (double quarters);
using utils::quoted;
using utils::shownText;
/** A JSON value as the model wrote it: texts as shownText() shows them, other values as JSON. */
juce::String valueText (const juce::var& value);

int barCountOf (const juce::var& context);
int barLengthOf (const juce::var& context, int bar);
int staffCountOf (const juce::var& context);
juce::var findStaff (const juce::var& context, int staffNum);
bool isOssiaStaff (const juce::var& entry);
juce::Array<juce::var> instrumentStaves (const juce::var& context, int staffNum);
juce::Array<int> nonOssiaStaffNums (const juce::Array<juce::var>& entries);
juce::Array<int> selectedOrAllStaffNums (const juce::var& context);

bool usesPrintedBars (const juce::var& args);
bool printedToInternalBar (const juce::var& context, int printed, int& bar, juce::String& error);
/** Sets bar to 0 when the value gives no bar; fails only when a printed number cannot be converted. */
bool barFromValue (const juce::var& args, const juce::var& value, const juce::var& context, int& bar, juce::String& error);
bool barFromArg (const juce::var& args, const juce::String& name, const juce::var& context, int& bar, juce::String& error);
bool requireBar (const juce::var& args, const juce::String& name, const juce::var& context, int& bar, juce::String& error);
bool resolveBarRange (const juce::var& args, const juce::var& context, bool allowMissing, int& from, int& to, juce::String& error);
bool resolveBarRangeOrSelection (const juce::var& args, const juce::var& context, int& from, int& to, juce::String& error);

/** False with the error when a list argument holds more entries than it can mean: the bound and
    what it stands for (such as "the score has 12 staves") go into the model's message. */
bool checkListLength (const juce::Array<juce::var>& items, int most, const juce::String& name, const juce::String& bound,
                      juce::String& error);
/** Staff numbers may be listed no more often than the score has staves; each must exist. */
bool checkStaffExists (const juce::var& args, const juce::var& context, juce::Array<int>& list, juce::String& error,
                       const juce::String& name = "staffNums");
bool resolveStaffNums (const juce::var& args, const juce::var& context, juce::Array<int>& list, juce::String& error);
bool readStaffNum (const juce::var& args, const juce::String& name, const juce::var& context, int& staff, juce::String& error);
bool isConsecutiveRun (const juce::var& array);

bool checkPositionInBar (const juce::var& args, const juce::String& name, const juce::var& context, int bar, int& ticks,
                         juce::String& error);
bool resolveSpan (const juce::var& args, const juce::var& context, int& fromBar, int& fromTicks, int& toBar,
                  juce::int64& length, juce::String& error);
juce::int64 ticksBetween (const juce::var& context, int barA, int ticksA, int barB, int ticksB);
} // namespace nvk
