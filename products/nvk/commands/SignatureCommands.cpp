/*
 * Builds the specs for key signatures, time signatures and clef changes. Names from the model are
 * looked up in fixed tables, and the command carries what the lookup found: a signed count of
 * sharps for a key, a style id and label for a clef. Each validator checks everything before
 * writing to out, and its describe function reads those properties back. Bars are stored as
 * indexes and turned into printed numbers only for the description.
 */
#include "products/nvk/commands/SignatureCommands.h"

#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/NamedRows.h"
#include "products/nvk/commands/ScoreTexts.h"

#include <array>

namespace nvk
{
namespace
{
// The number is the count of sharps, negative for flats: D major is 2, Eb major is -3. A tonic
// missing here has no major signature within seven accidentals, so findKey returns nullptr for it.
constexpr std::array<KeyRow, 15> majorKeys { { { "C", 0 }, { "G", 1 }, { "D", 2 }, { "A", 3 }, { "E", 4 }, { "B", 5 }, { "F#", 6 },
                                               { "C#", 7 }, { "F", -1 }, { "Bb", -2 }, { "Eb", -3 }, { "Ab", -4 }, { "Db", -5 },
                                               { "Gb", -6 }, { "Cb", -7 } } };
// Same counts for minor keys, so relative keys share a number: E minor and G major are both 1.
// Keep this array the same size as majorKeys, because findKey picks between the two in one
// expression that needs equal types.
constexpr std::array<KeyRow, 15> minorKeys { { { "A", 0 }, { "E", 1 }, { "B", 2 }, { "F#", 3 }, { "C#", 4 }, { "G#", 5 }, { "D#", 6 },
                                               { "A#", 7 }, { "D", -1 }, { "G", -2 }, { "C", -3 }, { "F", -4 }, { "Bb", -5 },
                                               { "Eb", -6 }, { "Ab", -7 } } };

// Turns tonic and mode into a signed sharps count. E minor at bar 17 becomes bar 17, sharps 1,
// major false and the name "E minor".
void validateSetKeySignature (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int bar = 0;
    if (! barFromArg (args, "bar", context, bar, error))
        return;
    // Bar 0 stands for "no bar given" and skips this check; it becomes bar 1 when stored. Any
    // other value must be a bar that requireBar accepts.
    if (bar != 0 && ! requireBar (args, "bar", context, bar, error))
        return;
    const auto tonic = args["tonic"].toString();
    // Anything other than exactly "minor" counts as major, including a missing mode.
    const bool major = args["mode"].toString() != "minor";
    const auto mode = juce::String (major ? "major" : "minor");
    const auto* key = findKey (tonic, major);
    // The tonic enum covers both modes, so a listed tonic can still fail here: G# minor has five
    // sharps, but G# major is not in the table.
    if (key == nullptr)
    {
        error = shownText (tonic) + " " + mode + " has no key signature; use its enharmonic equivalent";
        return;
    }
    out.setProperty ("bar", bar == 0 ? 1 : bar);
    out.setProperty ("sharps", key->sharps);
    out.setProperty ("major", major);
    out.setProperty ("name", tonic + " " + mode);
    out.setProperty ("removeLaterChanges", (bool) args["removeLaterChanges"]);
}

juce::String describeSetKeySignature (const juce::var& command, const juce::var& context)
{
    const auto name = command["name"].toString();
    const auto bar = intField (command, "bar");
    if (! (bool) command["removeLaterChanges"])
        return "Change the key to " + name + " at bar " + printedBarOf (context, bar);
    // A null bar was stored as 1, so asking for the whole score and asking for bar 1 read the same
    // when later changes are removed.
    if (bar == 1)
        return "Set the key to " + name + " for the whole score (later key changes removed)";
    return "Set the key to " + name + " from bar " + printedBarOf (context, bar) + " to the end (later key changes removed)";
}

void validateSetTimeSignature (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int bar = 0;
    if (! requireBar (args, "bar", context, bar, error))
        return;
    // A value that cannot be read becomes 0, which both checks below refuse, so no separate error
    // is needed.
    const auto numerator = readInt (args["numerator"]).value_or (0);
    const auto denominator = readInt (args["denominator"]).value_or (0);
    if (numerator < 1 || numerator > 32)
    {
        error = "numerator must be between 1 and 32";
        return;
    }
    // Only note values that are powers of two up to 32 are allowed: 6/8 passes, 4/3 does not.
    if (! juce::Array<int> { 1, 2, 4, 8, 16, 32 }.contains (denominator))
    {
        error = "denominator must be 1, 2, 4, 8, 16 or 32";
        return;
    }
    out.setProperty ("bar", bar);
    out.setProperty ("numerator", numerator);
    out.setProperty ("denominator", denominator);
    out.setProperty ("rewriteMusic", (bool) args["rewriteMusic"]);
}

// Matches the table's name column, not its label: "trebleOctaveDown" is found, "treble 8vb" is
// not. Gives nullptr for an unknown name.
const ClefRow* findClef (const juce::String& name) { return findNamedRow (clefTable(), &ClefRow::name, name); }

void validateAddClef (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    const auto name = args["clef"].toString();
    const auto* clef = findClef (name);
    if (clef == nullptr)
    {
        error = "unknown clef " + quoted (name);
        return;
    }
    int bar = 0, ticks = 0;
    juce::Array<int> staves;
    // The order matters: the position is checked against the bar, so the bar must be resolved
    // first. The || chain stops at the first failure, which keeps that failure's message in error.
    if (! requireBar (args, "bar", context, bar, error) || ! checkPositionInBar (args, "position", context, bar, ticks, error)
        || ! resolveStaffNums (args, context, staves, error))
        return;
    // These are the resolved staves, so an empty request has already become actual staff numbers
    // by the time the command is described.
    out.setProperty ("staffNums", intArray (staves));
    out.setProperty ("bar", bar);
    out.setProperty ("pos", ticks);
    out.setProperty ("styleId", juce::String (clef->styleId));
    out.setProperty ("label", juce::String (clef->label));
}

// Reads for example "Add a bass clef on Cello at bar 20, beat 3" for a position two quarters into
// the bar; at the start of the bar the beat is left out.
juce::String describeAddClef (const juce::var& command, const juce::var& context)
{
    return "Add a " + command["label"].toString() + " clef on " + staffListText (context, command["staffNums"], "the selected staves")
           + " at " + barPositionText (context, intField (command, "bar"), intField (command, "pos"));
}

juce::StringArray clefNames() { return rowNames (clefTable(), &ClefRow::name); }
} // namespace

// The union of the tonics in both key tables. Some fit one mode only, such as Db for major and D#
// for minor, so validation still has to look up the pair.
const juce::StringArray& tonicNames()
{
    static const juce::StringArray names { "C", "C#", "Db", "D", "D#", "Eb", "E", "F", "F#", "Gb", "G", "G#", "Ab", "A", "A#", "Bb", "B", "Cb" };
    return names;
}

const KeyRow* findKey (const juce::String& tonic, bool major)
{
    // Both arrays have the same type, so the choice refers to the array itself and copies nothing.
    // The returned pointer therefore stays valid after the call.
    for (auto& row : major ? majorKeys : minorKeys)
        if (tonic == row.tonic)
            return &row;
    return nullptr;
}

// The columns are the name the model uses, the style id passed on in the command, and the label
// shown to the user. clefNames() and findClef both read this table, so a new row is offered and
// accepted without further changes.
const std::vector<ClefRow>& clefTable()
{
    static const std::vector<ClefRow> rows { { "treble", "clef.treble", "treble" },
                                             { "bass", "clef.bass", "bass" },
                                             { "alto", "clef.alto", "alto" },
                                             { "tenor", "clef.tenor", "tenor" },
                                             { "soprano", "clef.soprano", "soprano" },
                                             { "percussion", "clef.percussion", "percussion" },
                                             { "trebleOctaveDown", "clef.treble.down.8", "treble 8vb" },
                                             { "trebleOctaveUp", "clef.treble.up.8", "treble 8va" },
                                             { "bassOctaveDown", "clef.bass.down.8", "bass 8vb" },
                                             { "bassOctaveUp", "clef.bass.up.8", "bass 8va" } };
    return rows;
}

CommandSpec setKeySignature()
{
    auto spec = makeCommandSpec (
        "setKeySignature", "Add a key signature (all staves) at the start of a bar.",
        { "- setKeySignature: concert-pitch key; it lasts until the next key change. \"change to E minor at bar 17\" ->",
          "{bar: 17, tonic: \"E\", mode: \"minor\", removeLaterChanges: false}. \"the whole score\", \"all bars\", \"everywhere\",",
          "\"throughout\" -> bar null, removeLaterChanges true: \"set the key to F major in all bars\" ->",
          "{bar: null, tonic: \"F\", mode: \"major\", removeLaterChanges: true}. Keys without a signature (G# major) need the",
          "enharmonic (Ab major)." },
        { intParam ("bar", "Bar where the new key starts. null = the first bar of the score.", true),
          enumParam ("tonic", tonicNames(), "Tonic of the key, at concert pitch."),
          enumParam ("mode", { "major", "minor" }, "Major or minor."),
          boolParam ("removeLaterChanges", "true = delete every key change after this bar, so this key lasts to the end of the score.") });
    spec.validate = withoutBatch (validateSetKeySignature);
    spec.describe = describeSetKeySignature;
    return spec;
}

CommandSpec setTimeSignature()
{
    auto spec = makeCommandSpec (
        "setTimeSignature", "Add a time signature (all staves) at the start of a bar.",
        { "- setTimeSignature: \"change to 3/4 at bar 9\" -> {bar: 9, numerator: 3, denominator: 4, rewriteMusic: true}.",
          "Use rewriteMusic false only when the user wants the existing barring kept." },
        { intParam ("bar", "Bar where the new time signature starts.", false), intParam ("numerator", "Top number, 1 to 32.", false),
          intParam ("denominator", "Bottom number: 1, 2, 4, 8, 16 or 32.", false),
          boolParam ("rewriteMusic", "true = rebar the following music into the new meter; false = keep the bars as they are.") });
    spec.validate = withoutBatch (validateSetTimeSignature);
    // The numerator and denominator are shown as stored, while the bar goes through printedBarOf,
    // so the text can differ from the index in the command.
    spec.describe = [] (const juce::var& command, const juce::var& context)
    {
        return "Change the time signature to " + command["numerator"].toString() + "/" + command["denominator"].toString() + " at bar "
               + printedBarOf (context, intField (command, "bar"));
    };
    return spec;
}

CommandSpec addClef()
{
    auto spec = makeCommandSpec (
        "addClef", "Add a clef change on staves.",
        { "- addClef: \"bass clef for the cello at bar 20\" -> {staffNums: [cello], bar: 20, position: null, clef: \"bass\"}." },
        { intListParam ("staffNums", "Staves. Empty = the selected staves."), intParam ("bar", "Bar of the clef.", false),
          positionParam ("position", "Quarter notes from the start of the bar. null = at the start."),
          enumParam ("clef", clefNames(), "Clef.") });
    // None of the validators here depend on earlier commands, so each is wrapped in withoutBatch.
    spec.validate = withoutBatch (validateAddClef);
    spec.describe = describeAddClef;
    return spec;
}
} // namespace nvk
