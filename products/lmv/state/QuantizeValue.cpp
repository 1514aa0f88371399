/*
 * Converts a snap value between its stored text and a grid step in ticks. The text splits at the
 * first "@" into a note value and a tuplet, each parsed on its own, so damage to one part leaves
 * the other intact.
 */
#include "products/lmv/state/QuantizeValue.h"

#include "core/HostTicks.h"
#include "products/lmv/state/SaturatingInt.h"

namespace lmv
{
namespace
{
struct NoteValueText
{
    int noteValue;
    const char* text;
};

constexpr NoteValueText noteValueTexts[] = {
    { 1, "Whole" },      { 2, "Half" },          { 4, "Quarter" },     { 8, "Eighth" },
    { 16, "Sixteenth" }, { 32, "ThirtySecond" }, { 64, "SixtyFourth" },
};

// Must stay in the table above: noteValueToString() calls itself with it and would otherwise never
// end.
constexpr int defaultNoteValue = 16;

int noteValueFromString (const juce::String& text)
{
    for (const auto& entry : noteValueTexts)
        if (text == entry.text)
            return entry.noteValue;
    return defaultNoteValue;
}

juce::String noteValueToString (int noteValue)
{
    for (const auto& entry : noteValueTexts)
        if (entry.noteValue == noteValue)
            return entry.text;
    return noteValueToString (defaultNoteValue);
}
} // namespace

QuantizeValue QuantizeValue::fromString (const juce::String& text)
{
    const int at = text.indexOfChar ('@');
    if (at < 0)
        return { noteValueFromString (text), {} };
    return { noteValueFromString (text.substring (0, at)), TupletRatio::fromString (text.substring (at + 1)) };
}

juce::String QuantizeValue::toString() const
{
    auto text = noteValueToString (noteValue);
    if (! tuplet.isPlain())
        text << "@" << tuplet.toString();
    return text;
}

int QuantizeValue::toTicks() const
{
    // The test avoids a division by zero; an eighth gives 1024 / 8 = 128.
    const juce::int64 plain = noteValue > 0 ? utils::ticksPerWhole / noteValue : 0;
    // Multiplying first, in 64 bits, keeps precision: with m 2 and n 3, 128 becomes 256 / 3 = 85.
    const auto scaled = tuplet.isPlain() || tuplet.n <= 0 ? plain : plain * tuplet.m / tuplet.n;
    // A grid whose step is below one tick would never advance.
    return juce::jmax (1, clampToInt (scaled));
}
} // namespace lmv
