#pragma once

#include "JsonShape.h"
#include "NvkCommandFixture.h"

#include "products/nvk/commands/ArgumentCheckers.h"

namespace nvk::test
{
/** One staff of a fixture score: its name, its instrument's number and type, and whether it is an ossia. */
struct StaffSpec
{
    const char* name;
    int instrument;
    const char* styleId;
    bool ossia = false;
};

/** A score of plain 4/4 bars whose staves are grouped into instruments as given. */
inline juce::var instrumentScore (int barCount, std::initializer_list<StaffSpec> staves)
{
    auto score = plainScore (barCount, {});
    juce::Array<juce::var> list;
    for (auto& s : staves)
        list.add (json ("{'fullName': '" + juce::String (s.name) + "', 'shortName': '', 'instrument': " + juce::String (s.instrument)
                        + ", 'instrumentStyleId': '" + s.styleId + "', 'small': " + (s.ossia ? "true" : "false") + ", 'objects': []}"));
    score.getDynamicObject()->setProperty ("staves", list);
    return score;
}

inline const StaffSpec flute { "Flute", 1, "instrument.wind.flute" };
inline const StaffSpec trumpet { "Trumpet", 2, "instrument.brass.trumpet.bflat" };

/** A piano's two staves, optionally with an ossia above, as instrument n. */
inline StaffSpec pianoStaff (int instrument) { return { "Piano", instrument, "instrument.keyboard.piano" }; }
inline StaffSpec ossiaOf (const char* name, int instrument) { return { name, instrument, "instrument.keyboard.piano", true }; }
inline StaffSpec single (const char* name, int instrument, const char* styleId) { return { name, instrument, styleId }; }

/** The staves of the score dump as "name" or "name*" for an ossia, joined by blanks. */
inline juce::String staffNamesOf (const juce::var& score)
{
    juce::StringArray names;
    for (auto& staff : ov::test::elementsOf (score["staves"]))
        names.add (staff["fullName"].toString() + ((bool) staff["small"] ? "*" : ""));
    return names.joinIntoString (" | ");
}
} // namespace nvk::test
