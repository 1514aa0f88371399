/*
 * Builds the specs of three staff commands: removing a staff, adding a full-length staff and
 * adding an ossia. Each spec pairs the texts and parameters meant for the model with a validator
 * and a describer. A validator reads the arguments against the score context, stops at the first
 * problem with a message in error, and otherwise writes the settled fields to out. The describers
 * read fields such as name, instrument and ossia, which are no parameters of the commands but come
 * from the validators, so a command has to be validated before it is described.
 */
#include "products/nvk/commands/StaffCommands.h"

#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/InstrumentCommands.h"
#include "products/nvk/commands/ScoreTexts.h"

namespace nvk
{
namespace
{
/** A normal staff of an instrument, as the staff commands need; fails for an ossia. */
bool readNormalStaff (const juce::var& args, const juce::var& context, int& staff, juce::String& error)
{
    if (! readStaffNum (args, "staffNum", context, staff, error))
        return false;
    // Both callers place something beside a staff of the instrument itself, so an ossia cannot
    // serve as the anchor. Removal accepts ossias and therefore calls readStaffNum directly
    // instead of this helper.
    if (! isOssiaStaff (findStaff (context, staff)))
        return true;
    error = "staff " + juce::String (staff) + " is an ossia; give a normal staff of the instrument";
    return false;
}

/** The bars of the selection when it is a passage on some staff of the instrument. */
bool selectedBarsOn (const juce::var& context, int staff, int& from, int& to)
{
    const auto selection = context["selection"];
    auto* selected = selection["staffNums"].getArray();
    // Every false return leaves from and to as the caller set them.
    if (! (bool) selection["isPassage"] || selected == nullptr)
        return false;
    // One shared staff is enough: a passage selected on staff 4 alone also counts for staff 3 when
    // both belong to the same instrument.
    for (auto& entry : instrumentStaves (context, staff))
        if (selected->contains (entry["staffNum"]))
        {
            // A missing firstBar counts as bar 1, and a missing lastBar makes a one-bar range:
            // firstBar 5 alone gives 5 to 5.
            from = readInt (selection["firstBar"]).value_or (1);
            to = readInt (selection["lastBar"]).value_or (from);
            return true;
        }
    return false;
}

// Settles the bars first and the anchor staff last. Bars named in the arguments win, the selection
// is only the fallback, and the whole-score check follows both so that it also catches a selection
// of every bar.
void validateAddOssia (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int staff = 0, from = 0, to = 0;
    if (! readNormalStaff (args, context, staff, error))
        return;
    const auto name = instrumentLabel (context, staff);
    if (! resolveBarRange (args, context, true, from, to, error))
        return;
    // A from that is still 0 means the arguments named no bars. The && makes sure the selection is
    // consulted only then and cannot overwrite named bars.
    if (from == 0 && ! selectedBarsOn (context, staff, from, to))
    {
        error = "no bars given and no bars of " + name + " are selected; ask the user which bars the ossia should cover";
        return;
    }
    const auto bars = barCountOf (context);
    // In a score of 8 bars, 1 to 8 is refused and 1 to 7 passes. A one-bar score is exempt, since
    // its only possible range would otherwise be refused every time.
    if (bars > 1 && from == 1 && to == bars)
    {
        error = "an ossia cannot cover every bar; ask the user which bars, or use addStaff for a full-length extra staff";
        return;
    }
    const bool below = args["where"].toString() == "below";
    const auto normal = nonOssiaStaffNums (instrumentStaves (context, staff));
    // The anchor may differ from the staff in the arguments. With normal staves 3 and 4, "below"
    // yields 4 even if staff 3 was named, so the ossia goes under the whole instrument. "above",
    // or an empty list, uses the first normal staff.
    out.setProperty ("staffNum", below && ! normal.isEmpty() ? normal.getLast() : firstNormalStaffOf (context, staff));
    out.setProperty ("fromBar", from);
    out.setProperty ("toBar", to);
    out.setProperty ("where", below ? "below" : "above");
    out.setProperty ("name", name);
}

// Unlike an ossia, the new staff goes next to exactly the staff named, so its number passes
// through unchanged. A where other than "above" counts as "below", the reverse of the fallback for
// ossias.
void validateAddStaff (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int staff = 0;
    if (! readNormalStaff (args, context, staff, error))
        return;
    out.setProperty ("staffNum", staff);
    out.setProperty ("where", args["where"].toString() == "above" ? "above" : "below");
    out.setProperty ("name", staffLabel (context, staff));
    out.setProperty ("instrument", instrumentLabel (context, staff));
}

void validateRemoveStaff (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int staff = 0;
    if (! readStaffNum (args, "staffNum", context, staff, error))
        return;
    // This has to come before the single-staff case below, which would otherwise turn the request
    // into removing the last instrument of the score.
    if (staffCountOf (context) <= 1)
    {
        error = "cannot remove the only staff of the score";
        return;
    }
    const auto entry = findStaff (context, staff);
    const bool ossia = isOssiaStaff (entry);
    // A count that is missing from the context is read as 1, so such a staff is also treated as a
    // whole instrument. An ossia skips this branch whatever the count says.
    if (! ossia && readInt (entry["stavesInInstrument"]).value_or (1) <= 1)
    {
        // The host would delete the whole instrument anyway: say so and confirm it as such.
        out.setProperty ("type", "removeInstrument");
        // From here on the command is a removeInstrument, so the fields of removeStaff are not
        // written. The plan covers just this staff and reports a failure through the same error.
        planInstrumentRemoval (context, { staff }, out, error);
        return;
    }
    out.setProperty ("staffNum", staff);
    out.setProperty ("ossia", ossia);
    out.setProperty ("name", staffLabel (context, staff));
}
} // namespace

CommandSpec removeStaff()
{
    auto spec = makeCommandSpec (
        "removeStaff", "Delete one staff (an ossia or an extra staff) and its music; the rest of the instrument stays.",
        { "- removeStaff deletes one extra staff or ossia and its music: \"remove staff 3\", \"remove the ossia\",",
          "\"delete the extra staff\", \"remove the second ossia\". When the named staff is the only staff of that instrument",
          "(including a duplicate \"Viola (2)\"), the app turns this into removeInstrument. When two staves match (two ossias),",
          "ask which one, naming them by label." },
        { intParam ("staffNum", "The staff to delete.", false) });
    // No parameter is a bar, so commandSchema leaves barNumbering out of the schema.
    spec.usesBars = false;
    spec.alwaysConfirm = true;
    spec.validate = withoutBatch (validateRemoveStaff);
    // An ossia gets an article before its label, other staves do not: the name "Viola (2)" gives
    // "Remove Viola (2) and its music".
    spec.describe = [] (const juce::var& command, const juce::var&)
    { return juce::String ((bool) command["ossia"] ? "Remove the " : "Remove ") + command["name"].toString() + " and its music"; };
    return spec;
}

CommandSpec addStaff()
{
    auto spec = makeCommandSpec (
        "addStaff", "Add a full-length extra staff to an instrument, above or below one of its staves.",
        { "- addStaff adds a full-length extra staff to the same instrument: \"add a staff below the piano\" -> {staffNum:",
          "lower piano staff, where: \"below\"}; \"give the viola a second staff\" / \"give the harp a third staff\" -> {staffNum:",
          "that instrument, where: \"below\"}; \"add a pedal staff to the organ\" -> {staffNum: lowest organ staff, where: \"below\"}.",
          "A small staff over a few bars is addOssia. \"Add a viola staff\" or a request that names a different instrument (\"an",
          "oboe staff below the trumpet\") is a new instrument: addInstrument, never addStaff." },
        { intParam ("staffNum", "The staff of the instrument the new staff goes next to (never an ossia).", false),
          enumParam ("where", { "above", "below" }, "Where the new staff goes, relative to staffNum.") });
    spec.usesBars = false;
    spec.validate = withoutBatch (validateAddStaff);
    // name is the label of the neighbouring staff and instrument that of the whole instrument,
    // which is why the validator stores both.
    spec.describe = [] (const juce::var& command, const juce::var&)
    {
        return "Add an extra staff " + command["where"].toString() + " " + command["name"].toString() + ", with its barlines joined to "
               + command["instrument"].toString();
    };
    return spec;
}

CommandSpec addOssia()
{
    auto spec = makeCommandSpec (
        "addOssia", "Add a small ossia staff above or below an instrument over a few bars.",
        { "- addOssia: \"ossia above bars 3-4 of the piano\" -> {staffNum: piano, fromBar: 3, toBar: 4, where: \"above\"}.",
          "With no bars named, fromBar null uses the selected bars when they are on that instrument; with nothing selected,",
          "ask which bars the ossia should cover. An ossia never covers the whole score: a full-length staff is addStaff." },
        { intParam ("staffNum", "Any normal staff of the instrument (never an ossia).", false),
          intParam ("fromBar", "First bar. null = the selected bars.", true), intParam ("toBar", "Last bar, inclusive. null = only fromBar.", true),
          enumParam ("where", { "above", "below" }, "above = over the instrument's top staff, below = under its bottom staff.") });
    spec.validate = withoutBatch (validateAddOssia);
    // The bars come from the validated command, so a null fromBar that was filled from the
    // selection shows up here as real bars.
    spec.describe = [] (const juce::var& command, const juce::var& context)
    {
        return "Add an ossia " + command["where"].toString() + " " + command["name"].toString() + " ("
               + barRangeText (context, intField (command, "fromBar"), intField (command, "toBar")) + ")";
    };
    return spec;
}
} // namespace nvk
