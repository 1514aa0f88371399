/*
 * Defines the commands that add text, dynamics, hairpins and rehearsal marks, and the one that
 * hides or shows objects. Each builder returns a CommandSpec whose validate function turns the
 * model's arguments into plain fields, and whose describe function reads those fields back to word
 * the line for the user. The two halves share field names such as bar, pos and staffNums, so a
 * name changed in one must change in the other. The validators write their output only after every
 * check has passed, so a refused command leaves no half-filled object behind.
 */
#include "products/nvk/commands/DynamicsAndTextCommands.h"

#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/NamedRows.h"
#include "products/nvk/commands/ObjectCommands.h"
#include "products/nvk/commands/ScoreTexts.h"

namespace nvk
{
namespace
{
/** One kind of text the model may add, with the host's style and whether it belongs to the system. */
struct TextKind
{
    // The word the model passes as the kind. It is matched by findTextKind and listed by
    // textKindNames, so the offered choices and the accepted ones come from the same rows.
    const char* name;
    const char* styleId;
    // True makes validateText skip the staff lookup and describeText leave out the staves.
    bool system;
};

const std::vector<TextKind>& textKinds()
{
    // The vector is static because findTextKind returns a pointer to one of its rows, which must
    // outlive the call. A new kind needs only a row here to be offered and accepted, though the
    // parameter's help text in addText lists the kinds by hand.
    static const std::vector<TextKind> kinds {
        { "tempo", "text.system.tempo", true },          { "metronome", "text.system.metronome", true },
        { "expression", "text.staff.expression", false }, { "technique", "text.staff.technique", false },
        { "plain", "text.staff.plain", false },           { "boxed", "text.staff.boxed", false },
    };
    return kinds;
}

const TextKind* findTextKind (const juce::String& name) { return findNamedRow (textKinds(), &TextKind::name, name); }
juce::StringArray textKindNames() { return rowNames (textKinds(), &TextKind::name); }

// Both limits are inclusive and are compared with the length of the cleaned string, not of the raw
// argument.
constexpr int maxTextLength = 200;
constexpr int maxMarkLength = 10;
const juce::String stavesParamText = "Staves. Empty = the selected staves.";

juce::String stavesText (const juce::var& context, const juce::var& command)
{
    return staffListText (context, command["staffNums"], "the selected staves");
}

/** The bar and the position in it, written to the command; false with the error set. */
bool readPlace (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int bar = 0, ticks = 0;
    // The bar has to be resolved first, because the position is checked against that bar. The ||
    // stops at the first failure, so the error describes the earliest problem and the position is
    // not checked against a bar still at 0.
    if (! requireBar (args, "bar", context, bar, error) || ! checkPositionInBar (args, "position", context, bar, ticks, error))
        return false;
    out.setProperty ("bar", bar);
    out.setProperty ("pos", ticks);
    return true;
}

juce::String placeText (const juce::var& context, const juce::var& command)
{
    // The leading blank lets callers append the result straight after the staves or the quoted
    // text.
    return " at " + barPositionText (context, intField (command, "bar"), intField (command, "pos"));
}

// Checks the kind, then the text, then the place and staves, and stops at the first failure. The
// kind comes first because its system flag decides whether staves are needed at all.
void validateText (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    const auto name = args["kind"].toString();
    const auto* kind = findTextKind (name);
    if (kind == nullptr)
    {
        error = "unknown text kind " + quoted (name);
        return;
    }
    // Cleaning comes before measuring, so an argument with nothing left after cleaning is refused
    // as empty. With the limit at 200, a cleaned text of 200 characters passes and one of 201 does
    // not.
    const auto text = cleanText (args["text"].toString());
    if (text.isEmpty() || text.length() > maxTextLength)
    {
        error = "text must have 1 to " + juce::String (maxTextLength) + " characters";
        return;
    }
    // A scratch object, because readPlace writes its fields before the staves have been checked.
    // Passing out directly would leave bar and pos in it when resolveStaffNums then fails.
    juce::DynamicObject place;
    juce::Array<int> staves;
    // System text belongs to every staff at once, so the staves the model named do not matter.
    if (! readPlace (args, context, place, error) || (! kind->system && ! resolveStaffNums (args, context, staves, error)))
        return;
    out.setProperty ("system", kind->system);
    out.setProperty ("styleId", kind->styleId);
    out.setProperty ("kind", name);
    out.setProperty ("text", text);
    // For system text the array was never filled, so this is an empty list. "Allegro" as tempo at
    // the start of bar 1 gives system true, staffNums [], bar 1 and pos 0.
    out.setProperty ("staffNums", intArray (staves));
    out.setProperty ("bar", place.getProperty ("bar"));
    out.setProperty ("pos", place.getProperty ("pos"));
}

juce::String describeText (const juce::var& command, const juce::var& context)
{
    // The user confirms the text itself, so it is shown whole (the checker bounds it).
    auto line = "Add " + command["kind"].toString() + " text " + quoted (command["text"].toString(), utils::shownLineLength);
    // System text carries an empty staff list, so the staves are named for staff text alone.
    if (! (bool) command["system"])
        line << " on " << stavesText (context, command);
    return line + placeText (context, command);
}

// Follows the same pattern as validateText, but a dynamic always needs staves, so resolveStaffNums
// runs in every case that gets past the place.
void validateDynamic (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    const auto dynamic = args["dynamic"].toString();
    // The comparison is exact and case-sensitive: "mf" passes, while "MF" or "mf " is refused with
    // the name quoted in the error.
    if (! dynamicNames().contains (dynamic))
    {
        error = "unknown dynamic " + quoted (dynamic);
        return;
    }
    juce::DynamicObject place;
    juce::Array<int> staves;
    if (! readPlace (args, context, place, error) || ! resolveStaffNums (args, context, staves, error))
        return;
    out.setProperty ("dynamic", dynamic);
    out.setProperty ("staffNums", intArray (staves));
    out.setProperty ("bar", place.getProperty ("bar"));
    out.setProperty ("pos", place.getProperty ("pos"));
}

// Turns a start and an end into a start plus a length. The host fields are bar, pos and duration,
// while toBar is kept so that the description can name the last bar.
void validateHairpin (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int fromBar = 0, fromTicks = 0, toBar = 0;
    juce::int64 length = 0;
    juce::Array<int> staves;
    // resolveSpan fills the start bar, the ticks within it, the end bar and the length together.
    // If it fails, the staves are not looked at and its error is the one reported.
    if (! resolveSpan (args, context, fromBar, fromTicks, toBar, length, error) || ! resolveStaffNums (args, context, staves, error))
        return;
    // Only the exact word "diminuendo" selects the closing hairpin, and any other value, a missing
    // one included, gives a crescendo. The style and the kind below both follow this one flag, so
    // they cannot disagree.
    const bool diminuendo = args["kind"].toString() == "diminuendo";
    out.setProperty ("staffNums", intArray (staves));
    out.setProperty ("bar", fromBar);
    out.setProperty ("pos", fromTicks);
    out.setProperty ("duration", length);
    out.setProperty ("toBar", toBar);
    out.setProperty ("styleId", diminuendo ? "line.staff.hairpin.diminuendo" : "line.staff.hairpin.crescendo");
    out.setProperty ("kind", diminuendo ? "diminuendo" : "crescendo");
}

// Accepts a bar and an optional mark. The mark is stored even when empty, since the empty string
// carries the meaning "next in the sequence".
void validateRehearsalMark (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int bar = 0;
    if (! requireBar (args, "bar", context, bar, error))
        return;
    const auto value = args["mark"];
    // An empty mark asks the host for the next one of its sequence.
    const auto mark = value.isVoid() || value.isUndefined() ? juce::String() : cleanText (value.toString());
    // Measured after cleaning: a mark of 10 characters passes and one of 11 is refused. An empty
    // mark has length 0 and passes too.
    if (mark.length() > maxMarkLength)
    {
        error = "mark is too long";
        return;
    }
    out.setProperty ("bar", bar);
    out.setProperty ("mark", mark);
}

juce::String describeRehearsalMark (const juce::var& command, const juce::var& context)
{
    const auto mark = command["mark"].toString();
    // The blank after the quoted mark is added only when there is a mark, so an empty one reads
    // "Add rehearsal mark at bar 33" without a double space.
    return "Add rehearsal mark " + (mark.isEmpty() ? juce::String() : quoted (mark, utils::shownLineLength) + " ") + "at bar "
           + printedBarOf (context, intField (command, "bar"));
}

// Resolves the bar range, the staves and the kinds in that order, each step running only if the
// one before succeeded. The kinds are checked against hiddenObjectKinds, the same list that
// setHidden offers to the model.
void validateHidden (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int from = 0, to = 0;
    juce::Array<int> staves;
    juce::StringArray kinds;
    if (! resolveBarRangeOrSelection (args, context, from, to, error) || ! resolveStaffNums (args, context, staves, error)
        || ! readObjectKinds (args, "objectKinds", hiddenObjectKinds(), kinds, error))
        return;
    // A var cannot hold a StringArray as a list, so the kinds are copied one by one into an array
    // of var, which describeHidden reads back with getArray.
    juce::Array<juce::var> kindList;
    for (auto& kind : kinds)
        kindList.add (kind);
    out.setProperty ("staffNums", intArray (staves));
    out.setProperty ("fromBar", from);
    out.setProperty ("toBar", to);
    out.setProperty ("objectKinds", kindList);
    // A missing flag converts to false, which means show.
    out.setProperty ("hidden", (bool) args["hidden"]);
}

juce::String describeHidden (const juce::var& command, const juce::var& context)
{
    juce::StringArray kinds;
    // getArray returns null when the field is not a list. The loop is then skipped and the line
    // names no kinds.
    if (auto* items = command["objectKinds"].getArray())
        for (auto& kind : *items)
            kinds.add (kind.toString());
    return ((bool) command["hidden"] ? "Hide " : "Show ") + kinds.joinIntoString (", ") + " on " + stavesText (context, command) + " ("
           + barRangeText (context, intField (command, "fromBar"), intField (command, "toBar")) + ")";
}
} // namespace

const juce::StringArray& dynamicNames()
{
    // Serves both as the choices of the dynamic parameter and as the check in validateDynamic, so
    // an entry added here is offered and accepted at once.
    static const juce::StringArray names { "pppp", "ppp", "pp", "p",  "mp",  "mf",   "f",   "ff", "fff",
                                           "ffff", "fp",  "sf", "sfz", "sffz", "sfp", "fz", "rfz" };
    return names;
}

const juce::StringArray& hiddenObjectKinds()
{
    // Also the item choices of the objectKinds parameter. Code that carries out setHidden receives
    // these exact words in the command, so a renamed entry changes what it is given.
    static const juce::StringArray kinds { "notes", "dynamics", "text", "hairpins", "lines", "symbols", "all" };
    return kinds;
}

// The guidance lines steer the model between kinds and away from using text for dynamics. Tempo
// and metronome examples pass an empty staffNums, matching the validator, which ignores staves for
// system text.
CommandSpec addText()
{
    auto spec = makeCommandSpec (
        "addText", "Add text: tempo and metronome marks (system text) or expression, technique, plain and boxed staff text.",
        { "- addText: tempo/metronome marks are system text (staffNums []); technique = playing instructions (pizz.,",
          "arco, mute), expression = expressive words (dolce, espress., cresc.). Dynamics like mf use addDynamic.",
          "\"Allegro at bar 1\" -> {kind: \"tempo\", text: \"Allegro\", staffNums: [], bar: 1, position: null};",
          "\"pizz. on the violins at bar 5\" -> {kind: \"technique\", text: \"pizz.\", staffNums: [violin staves], bar: 5, position: null}" },
        { enumParam ("kind", textKindNames(),
                     "tempo (Allegro), metronome (q = 120), expression (dolce, cresc.), technique (pizz., con sord.), plain, boxed."),
          stringParam ("text", "The text, without formatting codes."),
          intListParam ("staffNums", "Staves for staff text. Empty = the selected staves. Ignored for tempo and metronome."),
          intParam ("bar", "Bar of the text.", false),
          positionParam ("position", "Quarter notes from the start of the bar. null = at the start.") });
    // spec.validate also takes the AcceptedCommands of the batch. validateText has no such
    // parameter, so withoutBatch adapts it to the longer signature.
    spec.validate = withoutBatch (validateText);
    spec.describe = describeText;
    return spec;
}

CommandSpec addDynamic()
{
    auto spec = makeCommandSpec ("addDynamic", "Add a dynamic marking (p, mf, ff, sfz...) on staves.",
                                 { "- addDynamic: \"mf on the strings at bar 9\" -> {staffNums: [string staves], bar: 9, position: null, "
                                   "dynamic: \"mf\"}." },
                                 { intListParam ("staffNums", stavesParamText), intParam ("bar", "Bar of the dynamic.", false),
                                   positionParam ("position", "Quarter notes from the start of the bar. null = at the start."),
                                   enumParam ("dynamic", dynamicNames(), "Dynamic.") });
    spec.validate = withoutBatch (validateDynamic);
    // Builds, for instance, "Add mf on", then the staves, then the place. It relies on the fields
    // written by validateDynamic, not on the model's raw arguments.
    spec.describe = [] (const juce::var& command, const juce::var& context)
    { return "Add " + command["dynamic"].toString() + " on " + stavesText (context, command) + placeText (context, command); };
    return spec;
}

// The positions are optional at both ends, but null means different things: the start of fromBar
// for one, the end of toBar for the other.
CommandSpec addHairpin()
{
    auto spec = makeCommandSpec (
        "addHairpin", "Add a crescendo or diminuendo hairpin on staves.",
        { "- addHairpin: \"crescendo in the flute from bar 5 to bar 8\" -> {staffNums: [flute], kind: \"crescendo\",",
          "fromBar: 5, fromPosition: null, toBar: 8, toPosition: null}. \"dim.\" / \"decresc.\" = diminuendo." },
        { intListParam ("staffNums", stavesParamText),
          enumParam ("kind", { "crescendo", "diminuendo" }, "Opening (crescendo) or closing (diminuendo) hairpin."),
          intParam ("fromBar", "Bar where the hairpin starts.", false),
          positionParam ("fromPosition", "Quarter notes from the start of fromBar. null = at the start."),
          intParam ("toBar", "Bar where the hairpin ends.", false),
          positionParam ("toPosition", "Quarter notes from the start of toBar where it ends. null = at the end of toBar.") });
    spec.validate = withoutBatch (validateHairpin);
    spec.describe = [] (const juce::var& command, const juce::var& context)
    {
        // Names whole bars only. A hairpin that starts or ends inside a bar is described by its
        // first and last bar, without the positions.
        return "Add a " + command["kind"].toString() + " hairpin on " + stavesText (context, command) + " ("
               + barRangeText (context, intField (command, "bar"), intField (command, "toBar")) + ")";
    };
    return spec;
}

CommandSpec addRehearsalMark()
{
    auto mark = stringParam ("mark", "Specific mark such as \"C\" or \"12\". null = the next mark in the sequence.");
    // Must be set before makeCommandSpec below, because the parameter list takes a copy of mark.
    // Without it the schema would not offer null, the value that asks for the next mark.
    mark.nullable = true;
    auto spec = makeCommandSpec ("addRehearsalMark", "Add a rehearsal mark above a bar.",
                                 { "- addRehearsalMark: \"rehearsal mark at bar 33\" -> {bar: 33, mark: null}." },
                                 { intParam ("bar", "Bar of the rehearsal mark.", false), mark });
    spec.validate = withoutBatch (validateRehearsalMark);
    spec.describe = describeRehearsalMark;
    return spec;
}

CommandSpec setHidden()
{
    // Starts from a list of integers and then overwrites the item type and the allowed values,
    // which turns it into a list of strings limited to the known kinds. Both changes must be made
    // before kinds is copied into the parameter list.
    auto kinds = intListParam ("objectKinds", "What to hide or show.");
    kinds.items.itemType = "string";
    kinds.items.itemEnum = hiddenObjectKinds();
    auto spec = makeCommandSpec (
        "setHidden", "Hide or show objects on staves in a range of bars.",
        { "- setHidden hides or shows objects: \"hide the dynamics in the piano, bars 1-8\" -> {staffNums: [piano staves],",
          "fromBar: 1, toBar: 8, objectKinds: [\"dynamics\", \"hairpins\"], hidden: true}. Hiding whole staves is not supported." },
        { intListParam ("staffNums", stavesParamText),
          intParam ("fromBar", "First bar. null = the selected bars, or the whole score when nothing is selected.", true),
          intParam ("toBar", "Last bar, inclusive. null = only fromBar.", true), kinds,
          boolParam ("hidden", "true = hide, false = show.") });
    spec.validate = withoutBatch (validateHidden);
    spec.describe = describeHidden;
    return spec;
}
} // namespace nvk
