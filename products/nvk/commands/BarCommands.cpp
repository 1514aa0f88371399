/*
 * Builds the specs of five commands that delete, insert and copy bars, set breaks and fit bars
 * onto a system or page. In each spec, validate turns the model's arguments into plain fields of
 * the output object or sets an error text, and describe reads the same field names back from the
 * normalised command to word the change. Bars in those fields are internal numbers; printed
 * numbers return only in the texts. A field renamed on one side must therefore be renamed on the
 * other.
 */
#include "products/nvk/commands/BarCommands.h"

#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/ScoreTexts.h"

namespace nvk
{
namespace
{
// Serves both as the enum offered in setBreak's parameters and as the list its validator checks
// against, so the two cannot drift apart.
const juce::StringArray breakKinds { "system", "page", "none" };

// Limits both insertBars and a copyBars that inserts first. The parameter text of insertBars
// spells out 500 by hand, so a new limit has to be written there as well.
constexpr int maxInsertedBars = 500;

// Works only on a normalised command, since it needs the internal bar fields that writeRange()
// stores; a missing field would read as 0.
juce::String rangeOf (const juce::var& command, const juce::var& context)
{
    return barRangeText (context, intField (command, "fromBar"), intField (command, "toBar"));
}

// Both ends are inclusive, so a single bar is stored with from equal to to.
void writeRange (juce::DynamicObject& out, int from, int to)
{
    out.setProperty ("fromBar", from);
    out.setProperty ("toBar", to);
}

// Reads the count and the bar to insert after, with 0 meaning before the first bar. Both fields
// are written even when the error is set, so the error text alone tells whether the command holds.
void validateInsertBars (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    // A missing or unreadable count means one bar.
    const auto count = readInt (args["count"]).value_or (1);
    const auto given = readInt (args["afterBar"]);
    // Without a readable afterBar the new bars go after the last one, already as an internal
    // number that needs no conversion.
    auto afterBar = given.value_or (barCountOf (context));
    // 0 skips the conversion because it is no printed bar but the mark for the start of the score.
    // A failed conversion is noticed through the error text, which the range checks below must not
    // overwrite.
    if (given && *given > 0 && usesPrintedBars (args))
        printedToInternalBar (context, *given, afterBar, error);
    if (error.isEmpty())
    {
        if (count < 1 || count > maxInsertedBars)
            error = "invalid number of bars: " + juce::String (count);
        else if (afterBar < 0 || afterBar > barCountOf (context))
            error = "internal bar " + juce::String (afterBar) + " is out of range (the score has "
                    + juce::String (barCountOf (context)) + " bars)";
    }
    out.setProperty ("count", count);
    out.setProperty ("afterBar", afterBar);
}

/** The source staves as a run top..bottom, both 0 for all staves; false with the error set otherwise. */
bool readSourceStaves (const juce::var& args, const juce::var& context, int& top, int& bottom, juce::String& error)
{
    // Stays empty when no staff is named, which the code below turns into 0 and 0.
    juce::Array<int> staves;
    if (! checkStaffExists (args, context, staves, error))
        return false;
    // The result is kept only as a top and a bottom staff, so a gap would silently pull in the
    // staves between: 2 and 4 would become 2 to 4.
    if (! isConsecutiveRun (args["staffNums"]))
    {
        error = "source staves must be adjacent; use one copyBars per group of adjacent staves";
        return false;
    }
    // Sorting makes the first and last entries the top and bottom staff, whatever order the list
    // came in.
    staves.sort();
    top = staves.isEmpty() ? 0 : staves.getFirst();
    bottom = staves.isEmpty() ? 0 : staves.getLast();
    return true;
}

// Finds the staff that receives the top source staff; the others follow below it in the same
// order. Needs the top and bottom that readSourceStaves() has set.
bool readDestStaff (const juce::var& args, const juce::var& context, int top, int bottom, int& destStaff, juce::String& error)
{
    // With no destination given the copy stays on its source staves, and for a copy of all staves
    // this leaves 0.
    destStaff = top;
    const auto value = args["destStaffNum"];
    if (value.isVoid() || value.isUndefined())
        return true;
    if (top == 0)
    {
        error = "destStaffNum needs staffNums (copying all staves keeps them in place)";
        return false;
    }
    if (! readStaffNum (args, "destStaffNum", context, destStaff, error))
        return false;
    // The lowest source staff must land on an existing staff too: staves 3 to 5 copied to staff 7
    // need staff 7 + (5 - 3) = 9.
    if (findStaff (context, destStaff + (bottom - top)).isVoid())
    {
        error = "not enough staves below destination staff " + juce::String (destStaff);
        return false;
    }
    return true;
}

// Checks where the copy starts and, for a null destination, replaces the 0 in destBar with the bar
// after the last one. Expects from and to to be a resolved range with from not above to.
bool checkDestBar (int& destBar, int from, int to, bool insertFirst, const juce::var& context, juce::String& error)
{
    const auto count = barCountOf (context);
    const auto length = to - from + 1;
    if (destBar != 0)
    {
        if (destBar < 1 || destBar > count)
        {
            error = "internal destBar " + juce::String (destBar) + " is out of range (the score has " + juce::String (count) + " bars)";
            return false;
        }
        if (! insertFirst)
        {
            // Overwriting needs the whole passage to fit in existing bars. In a score of 20 bars,
            // a 4-bar passage may start at bar 17, as 17 + 4 - 1 = 20, but not at 18.
            if (destBar + length - 1 > count)
            {
                error = "not enough bars after destBar to paste " + juce::String (length) + " bar(s); set insertFirst true";
                return false;
            }
            // The remaining checks concern inserted bars only, so an overwriting copy may overlap
            // its source and may be longer than maxInsertedBars.
            return true;
        }
    }
    else if (! insertFirst)
    {
        error = "destBar null (after the last bar) needs insertFirst true";
        return false;
    }
    else
    {
        // One past the last bar is a value that a given destBar cannot have, so describeCopyBars()
        // can recognise it as the end of the score.
        destBar = count + 1;
    }
    // New bars inside the source would split it. For source bars 5 to 8, destBar 6, 7 and 8 are
    // refused, while 5 (just before the source) and 9 (just after it) are allowed.
    if (from < destBar && destBar <= to)
        error = "destBar cannot be inside the copied bars when insertFirst is true";
    else if (length > maxInsertedBars)
        error = "cannot insert more than " + juce::String (maxInsertedBars) + " bars";
    return error.isEmpty();
}

// Nothing is written to the output unless the whole chain of checks succeeds.
void validateCopyBars (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    const bool insertFirst = (bool) args["insertFirst"];
    int from = 0, to = 0, top = 0, bottom = 0, destStaff = 0, destBar = 0;
    // The order matters: the destination staff needs the source staves, and the destination bar
    // needs the source range. The chain stops at the first failure, so a later check cannot
    // replace its message.
    if (! resolveBarRange (args, context, false, from, to, error) || ! readSourceStaves (args, context, top, bottom, error)
        || ! readDestStaff (args, context, top, bottom, destStaff, error) || ! barFromArg (args, "destBar", context, destBar, error)
        || ! checkDestBar (destBar, from, to, insertFirst, context, error))
        return;
    writeRange (out, from, to);
    out.setProperty ("topStaff", top);
    out.setProperty ("bottomStaff", bottom);
    out.setProperty ("destBar", destBar);
    out.setProperty ("destStaff", destStaff);
    out.setProperty ("insertFirst", insertFirst);
}

juce::String describeCopyBars (const juce::var& command, const juce::var& context)
{
    const auto top = intField (command, "topStaff"), bottom = intField (command, "bottomStaff");
    const auto destBar = intField (command, "destBar"), destStaff = intField (command, "destStaff");
    auto text = "Copy " + rangeOf (command, context);
    if (top != 0)
    {
        // Only top and bottom are stored, so the full list is rebuilt for the text: 3 and 5 give
        // 3, 4, 5.
        juce::Array<juce::var> staves;
        for (int n = top; n <= bottom; ++n)
            staves.add (n);
        text << " of " << staffListText (context, staves, "the selected staves");
    }
    else
    {
        text << " (all staves)";
    }
    // The end of the score is worded separately because the bar after the last one does not exist
    // yet and has no printed number to show.
    text << (destBar > barCountOf (context) ? juce::String (" to the end of the score") : " to bar " + printedBarOf (context, destBar));
    // The destination is named only when it differs from the source staves.
    if (top != 0 && destStaff != top)
        text << " on " << staffLabel (context, destStaff);
    if ((bool) command["insertFirst"])
        text << ", inserting new bars";
    return text;
}
} // namespace

// Validation resolves the range first, with a null toBar standing for fromBar alone, and then
// makes sure that at least one bar remains.
CommandSpec deleteBars()
{
    auto spec = makeCommandSpec ("deleteBars", "Delete whole bars (all staves).",
                                 { "- deleteBars removes whole bars on every staff. toBar null = only fromBar.",
                                   "\"delete bars 1 to 3\" -> {fromBar: 1, toBar: 3}; \"get rid of these bars\" (selection firstBar 5,",
                                   "lastBar 8) -> {barNumbering: \"internal\", fromBar: 5, toBar: 8}" },
                                 { intParam ("fromBar", "First bar to delete.", false),
                                   intParam ("toBar", "Last bar to delete, inclusive. null = only fromBar.", true) });
    spec.validate = [] (const juce::var& args, const juce::var& context, const AcceptedCommands&, juce::DynamicObject& out,
                        juce::String& error)
    {
        int from = 0, to = 0;
        if (! resolveBarRange (args, context, false, from, to, error))
            return;
        // In a score of 8 bars, 1 to 7 passes with a length of 7, while 1 to 8 is refused.
        if (to - from + 1 >= barCountOf (context))
        {
            error = "cannot delete every bar of the score";
            return;
        }
        writeRange (out, from, to);
    };
    spec.describe = [] (const juce::var& command, const juce::var& context) { return "Delete " + rangeOf (command, context); };
    return spec;
}

// The count and position rules are in validateInsertBars(); the description handles afterBar 0
// apart from real bars.
CommandSpec insertBars()
{
    auto spec = makeCommandSpec ("insertBars", "Insert empty bars.",
                                 { "- insertBars adds empty bars. afterBar 0 = at the start, null = at the end of the score.",
                                   "\"insert 4 bars after bar 8\" -> {count: 4, afterBar: 8}; \"add 16 bars at the end\" -> {count: 16, afterBar: null}" },
                                 { intParam ("count", "Number of bars to insert, 1 to 500.", false),
                                   intParam ("afterBar", "Insert after this bar. 0 = at the start, null = at the end.", true) });
    // The validator does not take the accepted commands that the other validators here receive;
    // withoutBatch() bridges the two signatures.
    spec.validate = withoutBatch (validateInsertBars);
    spec.describe = [] (const juce::var& command, const juce::var& context)
    {
        // 0 must not reach printedBarOf(), as it means the start and not a bar.
        const auto afterBar = intField (command, "afterBar");
        return "Insert " + juce::String (intField (command, "count")) + " bar(s) "
               + (afterBar != 0 ? "after bar " + printedBarOf (context, afterBar) : juce::String ("at the start"));
    };
    return spec;
}

// The destination keeps the numbering from before the copy, even when new bars are inserted ahead
// of the source.
CommandSpec copyBars()
{
    auto spec = makeCommandSpec ("copyBars", "Copy a passage of bars to another place in the score.",
                                 { "- copyBars pastes a passage elsewhere. insertFirst true inserts room first (use it for \"repeat\",",
                                   "\"duplicate\", \"again\"); false overwrites the destination bars. destBar refers to the score before the copy.",
                                   "\"repeat bars 1-4\" -> {staffNums: [], fromBar: 1, toBar: 4, destBar: 5, destStaffNum: null, insertFirst: true};",
                                   "\"copy the flute in bar 3 to the oboe in bar 7\" -> {staffNums: [flute], fromBar: 3, toBar: null, destBar: 7,",
                                   "destStaffNum: oboe, insertFirst: false}" },
                                 { intListParam ("staffNums", "Adjacent source staves. Empty = all staves, including tempo text and other system objects."),
                                   intParam ("fromBar", "First source bar.", false),
                                   intParam ("toBar", "Last source bar, inclusive. null = only fromBar.", true),
                                   intParam ("destBar", "Bar where the copy starts. null = after the last bar (needs insertFirst).", true),
                                   intParam ("destStaffNum", "Top destination staff. null = the same staves as the source.", true),
                                   boolParam ("insertFirst", "true = insert new empty bars at destBar first, so nothing is overwritten.") });
    spec.validate = withoutBatch (validateCopyBars);
    spec.describe = describeCopyBars;
    return spec;
}

// A break belongs to the bar it follows, so a system that starts at bar 9 is stored as a break on
// bar 8.
CommandSpec setBreak()
{
    auto spec = makeCommandSpec ("setBreak", "Set or remove a system or page break at the end of a bar.",
                                 { "- setBreak puts the break at the END of the bar: \"start a new system at bar 9\" -> {bar: 8, kind: \"system\"}." },
                                 { intParam ("bar", "The break goes after this bar.", false),
                                   enumParam ("kind", breakKinds, "system break, page break, or none to remove a break.") });
    spec.validate = [] (const juce::var& args, const juce::var& context, const AcceptedCommands&, juce::DynamicObject& out,
                        juce::String& error)
    {
        int bar = 0;
        if (! requireBar (args, "bar", context, bar, error))
            return;
        // Unlike fitBars, an unknown or missing kind is refused here, not replaced by a default.
        const auto kind = args["kind"].toString();
        if (! breakKinds.contains (kind))
        {
            error = "unknown kind " + quoted (kind);
            return;
        }
        out.setProperty ("bar", bar);
        out.setProperty ("kind", kind);
    };
    spec.describe = [] (const juce::var& command, const juce::var& context)
    {
        const auto kind = command["kind"].toString();
        const auto bar = printedBarOf (context, intField (command, "bar"));
        // The kind "none" is an instruction to remove, so it needs its own sentence.
        return kind == "none" ? "Remove the break after bar " + bar : "Add a " + kind + " break after bar " + bar;
    };
    return spec;
}

// The range is resolved as for deleteBars, but it may cover the whole score.
CommandSpec fitBars()
{
    auto spec = makeCommandSpec ("fitBars", "Layout: fit a range of bars onto one system or one page (Make Into System / Page).",
                                 { "- fitBars changes only the layout: \"4 bars on the first page\" -> {fromBar: 1, toBar: 4, unit: \"page\"};",
                                   "\"bars 9-12 on one line\" -> {fromBar: 9, toBar: 12, unit: \"system\"}." },
                                 { intParam ("fromBar", "First bar of the system or page.", false),
                                   intParam ("toBar", "Last bar, inclusive.", false),
                                   enumParam ("unit", { "system", "page" }, "system or page.") });
    spec.validate = [] (const juce::var& args, const juce::var& context, const AcceptedCommands&, juce::DynamicObject& out,
                        juce::String& error)
    {
        int from = 0, to = 0;
        if (! resolveBarRange (args, context, false, from, to, error))
            return;
        writeRange (out, from, to);
        // Only the exact text "page" selects a page; anything else, a missing unit included, is
        // stored as "system", so describe has one of two words to show.
        out.setProperty ("unit", args["unit"].toString() == "page" ? "page" : "system");
    };
    spec.describe = [] (const juce::var& command, const juce::var& context)
    {
        return "Fit " + rangeOf (command, context) + " on one " + command["unit"].toString();
    };
    return spec;
}
} // namespace nvk
