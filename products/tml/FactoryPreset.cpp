/*
 * Builds the factory preset text from one constant table and keeps the result for the life of the
 * program. The table passes through section() twice, once for each flute type, and buildText()
 * puts the header comment in front of those same tables. The result has the form
 * FingeringPresets::parse() reads: "//" lines are skipped, a bracketed line picks the flute type,
 * and the rows below it belong to that type.
 */
#include "products/tml/FactoryPreset.h"

namespace tml
{
namespace
{
constexpr const char* eol = "\r\n";

struct FactoryRow
{
    const char* note;
    const char* sixHole;
    const char* fiveHole;
};

// Accidentals are spelled with sharps here, so a preset lookup by a flat name misses these rows,
// while a lookup by pitch does not depend on the spelling.
constexpr FactoryRow factoryRows[] {
    { "F#4", "111 111", "11 111" }, { "G#4", "111 11H", "11 11H" }, { "A4", "111 110", "11 110" }, { "A#4", "111 101", "11 101" },
    { "B4", "111 100", "11 100" },  { "C5", "111 010", "11 010" },  { "C#5", "111 000", "11 000" }, { "D5", "110 100", "10 101" },
    { "D#5", "110 000", "10 100" }, { "E5", "101 000", "10 000" },  { "F5", "100 000", "00 100" },  { "F#5", "001 000", "00 000" },
    { "G5", "000 000", "01 111" },  { "G#5", "001 101", "01 101" }, { "A5", "001 1H0", "01 110" },  { "A#5", "001 100", "01 100" },
};

juce::String section (const char* name, bool sixHole)
{
    juce::String text;
    text << "[" << name << "]" << eol;
    // Names are padded to three characters to line up the equals signs: "A4" gives "A4  = 111 110"
    // under "F#4 = 111 111".
    for (const auto& row : factoryRows)
        text << juce::String (row.note).paddedRight (' ', 3) << " = " << (sixHole ? row.sixHole : row.fiveHole) << eol;
    return text;
}

juce::String buildTables()
{
    return eol + section ("SixHole", true) + eol + section ("FiveHole", false);
}

juce::String buildText()
{
    const juce::String slashes = juce::String::repeatedString ("/", 44);
    const char* const header[] {
        "// Tamsel Preset File",
        "//",
        "// Editing Instructions:",
        "// - Each section (e.g. [SixHole], [FiveHole]) defines fingerings for that flute type.",
        "//",
        "// Fingering Pattern Legend:",
        "//   1 = hole covered",
        "//   0 = hole open",
        "//   H = half-covered hole",
        "//",
        "// Spaces are just for readability; keep the number of symbols correct.",
        "// You can add or edit notes as needed, but keep them inside the correct [Section].",
    };
    juce::String text;
    text << slashes << eol;
    for (const auto* line : header)
        text << line << eol;
    // The tables begin with a line break of their own, so two blank lines follow the header.
    text << slashes << eol << eol;
    return text + factoryPresetTables();
}
} // namespace

const juce::String& factoryPresetTables()
{
    // Built on the first call only; the returned reference stays valid until the program ends.
    static const juce::String tables = buildTables();
    return tables;
}

const juce::String& factoryPresetText()
{
    static const juce::String text = buildText();
    return text;
}
} // namespace tml
