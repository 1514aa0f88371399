/*
 * Builds two command specs that alter pitches: one stacks a diatonic interval onto chords, the
 * other transposes by a named interval. For each, a validator reads the raw arguments, stops at
 * the first fault with an error text, and otherwise writes a normalised command into out. The
 * matching describer turns those written fields into a readable sentence, so the two must agree on
 * property names. Both commands draw on static tables: interval words by number, and the
 * transposition rows, which also supply the allowed values of the interval parameter.
 */
#include "products/nvk/commands/PitchCommands.h"

#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/NamedRows.h"
#include "products/nvk/commands/ScoreTexts.h"

namespace nvk
{
namespace
{
// The limit is also written out in the error text of validateTranspose and in the description of
// the octaves parameter, so a change here must be made there too.
constexpr int maxExtraOctaves = 3;

// Gives null for a name that has no row; a hit points into the static table, so it must not be
// freed.
const TransposeInterval* findInterval (const juce::String& name)
{
    return findNamedRow (transposeIntervals(), &TransposeInterval::name, name);
}

juce::StringArray intervalEnum() { return rowNames (transposeIntervals(), &TransposeInterval::name); }

void validateAddInterval (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    // A missing or unreadable interval counts as a third, while a number outside 2 to 8 is refused
    // below rather than clamped.
    const auto interval = readInt (args["interval"]).value_or (3);
    // Anything but "down", including a missing direction, means up.
    const juce::String direction = args["direction"].toString() == "down" ? "down" : "up";
    if (interval < 2 || interval > 8)
    {
        error = "interval must be between 2 (second) and 8 (octave)";
        return;
    }
    int from = 0, to = 0;
    juce::Array<int> staves;
    if (! resolveBarRange (args, context, true, from, to, error) || ! checkStaffExists (args, context, staves, error))
        return;
    out.setProperty ("interval", interval);
    out.setProperty ("direction", direction);
    out.setProperty ("fromBar", from);
    out.setProperty ("toBar", to);
    out.setProperty ("staffNums", intArray (staves));
}

juce::String describeAddInterval (const juce::var& command, const juce::var& context)
{
    // A first bar of 0 stands for no bar range, and is shown as words instead of bar numbers.
    const auto from = intField (command, "fromBar");
    return "Add a " + intervalNames()[intField (command, "interval")] + (command["direction"] == "down" ? " below" : " above")
           + " on " + staffListText (context, command["staffNums"], "the selected staves") + " ("
           + (from == 0 ? juce::String ("selection or whole staff") : barRangeText (context, from, intField (command, "toBar"))) + ")";
}

/** The listed staves, the selected ones when none is listed; true when that is every staff of the score. */
bool transposesEveryStaff (const juce::var& context, juce::Array<int>& staves)
{
    // The list is filled in place, so the caller goes on with the selected staves. Only a passage
    // selection counts; without one, an empty list stays empty and is taken as the whole score
    // below.
    const auto selection = context["selection"];
    if (staves.isEmpty() && (bool) selection["isPassage"])
        if (auto* selected = selection["staffNums"].getArray())
            for (auto& value : *selected)
                staves.add (readInt (value).value_or (0));
    return staves.isEmpty() || staves.size() >= staffCountOf (context);
}

// Combines the interval's row, the extra octaves and the direction into one signed count of
// diatonic steps. The quality goes beside it, because a minor and a major third both count 2
// steps.
void validateTranspose (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    const auto* row = findInterval (args["interval"].toString());
    if (row == nullptr)
    {
        error = "unknown interval " + quoted (args["interval"].toString());
        return;
    }
    const auto octaves = readInt (args["octaves"]).value_or (0);
    if (octaves < 0 || octaves > maxExtraOctaves)
    {
        error = "octaves must be between 0 and 3";
        return;
    }
    int from = 0, to = 0;
    juce::Array<int> staves;
    if (! resolveBarRangeOrSelection (args, context, from, to, error) || ! checkStaffExists (args, context, staves, error))
        return;
    // This may add the selected staves to the list, so it has to run before staffNums is written.
    const bool allStaves = transposesEveryStaff (context, staves);
    // An octave is 7 steps: a major third with 1 extra octave gives 7 * 1 + 2 = 9, or -9 when
    // going down. The largest possible value is 7 * 3 + 7 = 28.
    const auto steps = 7 * octaves + row->steps;
    const auto degree = args["direction"].toString() == "down" ? -steps : steps;
    out.setProperty ("allStaves", allStaves);
    // When allStaves is set the list is written empty, so a reader must test the flag first, as
    // describeTranspose does.
    out.setProperty ("staffNums", allStaves ? intArray ({}) : intArray (staves));
    out.setProperty ("fromBar", from);
    out.setProperty ("toBar", to);
    out.setProperty ("degree", degree);
    out.setProperty ("intervalType", row->quality);
    out.setProperty ("transposeKeys", (bool) args["transposeKeys"]);
    out.setProperty ("label", row->phrase);
    out.setProperty ("octaves", octaves);
    out.setProperty ("direction", degree < 0 ? "down" : "up");
}

// Words for the full distance: "a major third" with 0 octaves stays as it is, with 2 it becomes "a
// major third plus 2 octaves".
juce::String transposeIntervalText (const juce::var& command)
{
    const auto label = command["label"].toString();
    const auto octaves = intField (command, "octaves");
    if (octaves <= 0)
        return label;
    // The octave row is itself one octave, so 1 extra reads "2 octaves". The test matches the
    // phrase in the table, and rewording that row would break it.
    if (label == "an octave")
        return juce::String (octaves + 1) + " octaves";
    return label + " plus " + juce::String (octaves) + (octaves == 1 ? " octave" : " octaves");
}

juce::String describeTranspose (const juce::var& command, const juce::var& context)
{
    const auto staves = (bool) command["allStaves"] ? juce::String ("all staves")
                                                    : staffListText (context, command["staffNums"], "the selected staves");
    return "Transpose " + staves + " " + command["direction"].toString() + " " + transposeIntervalText (command) + " ("
           + barRangeText (context, intField (command, "fromBar"), intField (command, "toBar")) + ")"
           + ((bool) command["transposeKeys"] ? ", including key signatures" : "");
}
} // namespace

const juce::StringArray& intervalNames()
{
    // The empty first entry lets an interval number be used as the index directly: 3 gives
    // "third".
    static const juce::StringArray names { "", "unison", "second", "third", "fourth", "fifth", "sixth", "seventh", "octave" };
    return names;
}

const std::vector<TransposeInterval>& transposeIntervals()
{
    // Steps count staff degrees, not semitones. The augmented fourth (3) and the diminished fifth
    // (4) sound alike but are spelled differently, and so need separate rows. The names are
    // argument values, and the guide text of transpose quotes some of them.
    static const std::vector<TransposeInterval> rows {
        { "augmentedUnison", 0, "Augmented", "an augmented unison" }, { "minorSecond", 1, "Minor", "a minor second" },
        { "majorSecond", 1, "Major", "a major second" },             { "minorThird", 2, "Minor", "a minor third" },
        { "majorThird", 2, "Major", "a major third" },               { "perfectFourth", 3, "Perfect", "a perfect fourth" },
        { "augmentedFourth", 3, "Augmented", "an augmented fourth" }, { "diminishedFifth", 4, "Diminished", "a diminished fifth" },
        { "perfectFifth", 4, "Perfect", "a perfect fifth" },         { "minorSixth", 5, "Minor", "a minor sixth" },
        { "majorSixth", 5, "Major", "a major sixth" },               { "minorSeventh", 6, "Minor", "a minor seventh" },
        { "majorSeventh", 6, "Major", "a major seventh" },           { "octave", 7, "Perfect", "an octave" },
    };
    return rows;
}

CommandSpec addInterval()
{
    CommandSpec spec;
    spec.name = "addInterval";
    spec.description = "Add a diatonic interval above or below every chord on the given staves.";
    spec.guide = guideText ({ "- addInterval: interval is diatonic (2 = second ... 8 = octave), spelled in the key. \"below\"/\"under\"",
                              "= direction \"down\". staffNums empty = the selected staves; fromBar null = selection or whole staff (prefer null",
                              "over copying the selection bars). \"add an octave below the Vc. in bars 1-4\" -> {staffNums: [cello],",
                              "interval: 8, direction: \"down\", fromBar: 1, toBar: 4}" });
    spec.params = { intListParam ("staffNums", "Target staff numbers from the score context. Empty = the selected staves."),
                    intParam ("interval", "Diatonic interval from 2 (second) to 8 (octave); 3 = third.", false),
                    enumParam ("direction", { "up", "down" }, "Add the note above (up) or below (down)."),
                    intParam ("fromBar", "First bar. null = the selected bars, or the whole staff when nothing is selected.", true),
                    intParam ("toBar", "Last bar, inclusive. null = only fromBar.", true) };
    // validateAddInterval takes no accepted commands; the wrapper fits it to the validator
    // signature of the spec.
    spec.validate = withoutBatch (validateAddInterval);
    spec.describe = describeAddInterval;
    return spec;
}

CommandSpec transpose()
{
    CommandSpec spec;
    spec.name = "transpose";
    spec.description = "Transpose the music of staves up or down by an interval.";
    spec.guide = guideText ({ "- transpose moves existing notes by an interval. \"up a tone\" = majorSecond, \"down a semitone\" =",
                              "minorSecond down, \"up an octave\" = octave + octaves 0, \"two octaves down\" = octave + octaves 1 (octaves",
                              "counts extra octaves on top of the interval).",
                              "\"transpose the whole score up a tone\" -> {barNumbering: \"internal\", staffNums: [every staffNum], fromBar: 1,",
                              "toBar: barCount, interval: \"majorSecond\", direction: \"up\", octaves: 0, transposeKeys: true}.",
                              "\"transpose the trumpet down a minor third in bars 5-8\" -> {staffNums: [trumpet], fromBar: 5, toBar: 8,",
                              "interval: \"minorThird\", direction: \"down\", octaves: 0, transposeKeys: false}" });
    spec.params = {
        intListParam ("staffNums", "Staves. Empty = only the selected staves. For all/every/the whole score, list every staffNum from "
                                   "staffList, even when something is selected."),
        intParam ("fromBar", "First bar. null = the selected bars. For the whole score use barNumbering internal, fromBar 1, toBar barCount.", true),
        intParam ("toBar", "Last bar, inclusive. null = only fromBar.", true),
        enumParam ("interval", intervalEnum(), "Interval. A whole tone = majorSecond, a semitone = minorSecond."),
        enumParam ("direction", { "up", "down" }, "Transpose up or down."),
        intParam ("octaves", "Extra whole octaves ADDED to the interval, 0 to 3 (\"up a tenth\" = majorThird + octaves 1; \"two octaves "
                             "down\" = octave + octaves 1).", false),
        boolParam ("transposeKeys", "true = also transpose key signatures in the range (usual when transposing the whole score).")
    };
    spec.validate = withoutBatch (validateTranspose);
    spec.describe = describeTranspose;
    return spec;
}
} // namespace nvk
