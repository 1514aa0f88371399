/*
 * Converts a quantize setting to and from text such as "Eighth@3:2", and to a grid step in host
 * ticks. Both text directions use one table, so renaming an entry makes text saved under the old
 * name unreadable. Parsing reports no error: a part it cannot use keeps its default.
 */
#include "products/dvk/QuantizeValue.h"

#include "core/HostTicks.h"
#include "products/music/LeadingInteger.h"

#include <array>

namespace dvk
{
namespace
{
struct NoteValueName
{
    int value;
    const char* name;
};

constexpr std::array<NoteValueName, 7> quantizeNoteValueNames { { { 1, "Whole" },
                                                                   { 2, "Half" },
                                                                   { 4, "Quarter" },
                                                                   { 8, "Eighth" },
                                                                   { 16, "Sixteenth" },
                                                                   { 32, "ThirtySecond" },
                                                                   { 64, "SixtyFourth" } } };
} // namespace

juce::String QuantizeValue::toString() const
{
    // Also the result for a note value that is not in the table.
    juce::String text = "Sixteenth";
    for (const auto& entry : quantizeNoteValueNames)
        if (entry.value == noteValue)
            text = entry.name;
    if (tupletN != tupletM)
        text << "@" << tupletN << ":" << tupletM;
    return text;
}

QuantizeValue QuantizeValue::fromString (const juce::String& text)
{
    QuantizeValue value;
    const auto name = text.upToFirstOccurrenceOf ("@", false, false);
    for (const auto& entry : quantizeNoteValueNames)
        if (name == entry.name)
            value.noteValue = entry.value;

    const auto tuplet = text.fromFirstOccurrenceOf ("@", false, false);
    if (tuplet.contains (":"))
    {
        const auto n = music::leadingInteger (tuplet.upToFirstOccurrenceOf (":", false, false));
        const auto m = music::leadingInteger (tuplet.fromFirstOccurrenceOf (":", false, false));
        // Both sides must be positive, or neither is taken.
        if (n > 0 && m > 0)
        {
            value.tupletN = n;
            value.tupletM = m;
        }
    }
    return value;
}

int QuantizeValue::toTicks() const
{
    if (noteValue <= 0)
        return 0;
    const auto plain = utils::ticksPerWhole / noteValue;
    if (tupletN == tupletM || tupletN <= 0)
        return plain;
    // An eighth is 1024 / 8 = 128 ticks; at 3:2 the step is 128 * 2 / 3 = 85, rounded down.
    // Multiplying first loses less to rounding, and 64 bits give the product room.
    return (int) ((juce::int64) plain * tupletM / tupletN);
}
} // namespace dvk
