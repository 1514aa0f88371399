/*
 * Deletes, selects or moves the objects of chosen kinds on some staves in a range of bars. The
 * three commands share one scope: resolveScope fills it from the arguments, writeScope stores it,
 * and scopeText and scopeDescriber turn the stored properties into words. Deleting and selecting
 * need nothing else, so their validators and describers are built by small factories, while moving
 * adds a part, a mode and an offset. The property holding the kinds differs between commands, and
 * its name must be the same in the parameters, the validator and the describer.
 */
#include "products/nvk/commands/ObjectCommands.h"

#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/ScoreTexts.h"

#include <cmath>

namespace nvk
{
namespace
{
// Applies to each axis separately and includes the limit itself. The message in validateMove
// spells the number out, so both have to change together.
constexpr double maxOffsetSpaces = 100;
// Offsets are stored as whole thirty-seconds of a space: 1.5 spaces become 48.
constexpr int offsetUnitsPerSpace = 32;

// These lists serve as the schema's enum and as the validator's list of accepted names. They are
// built during static initialisation, so the command factories must not be called from another
// file's static initialiser. "all" exists for deletion only and is passed on as it stands, not
// expanded into the other kinds.
const juce::StringArray deleteKinds { "dynamics", "text", "hairpins", "lines", "symbols", "all" };
const juce::StringArray moveKinds { "crescendos", "diminuendos", "hairpins", "dynamics", "text", "slurs", "lines", "symbols", "lyrics" };
// The kinds that can be moved, plus tied notes, notes and rests, which can be selected but not
// moved here.
const juce::StringArray selectKinds { "tiedNotes", "notes", "rests", "crescendos", "diminuendos", "hairpins",
                                      "dynamics", "text", "slurs", "lines", "symbols", "lyrics" };
const juce::StringArray moveParts { "whole", "start", "end" };
const juce::StringArray moveModes { "fromDefault", "fromCurrent" };

/** The staves, bars and kinds every command of this group starts from. */
struct ObjectScope
{
    // An empty staffNums argument stands for the selected staves; the numbers found by
    // resolveStaffNums end up here.
    juce::Array<int> staves;
    int fromBar = 0;
    int toBar = 0;
    juce::StringArray kinds;
};

// The three steps run in order and stop at the first failure, whose message remains in error. The
// scope may be half filled by then, so it is used only after a true result.
bool resolveScope (const juce::var& args, const juce::var& context, const juce::String& kindsName, const juce::StringArray& allowed,
                   ObjectScope& scope, juce::String& error)
{
    return resolveBarRangeOrSelection (args, context, scope.fromBar, scope.toBar, error)
           && resolveStaffNums (args, context, scope.staves, error) && readObjectKinds (args, kindsName, allowed, scope.kinds, error);
}

void writeScope (const ObjectScope& scope, const juce::String& kindsName, juce::DynamicObject& out)
{
    out.setProperty ("staffNums", intArray (scope.staves));
    out.setProperty ("fromBar", scope.fromBar);
    out.setProperty ("toBar", scope.toBar);
    // The names are copied into an array of var because that is the form a property can hold as a
    // list.
    juce::Array<juce::var> kinds;
    for (auto& kind : scope.kinds)
        kinds.add (kind);
    out.setProperty (juce::Identifier (kindsName), kinds);
}

/** A command that only resolves its scope and writes it. */
CommandValidator scopeValidator (const juce::String& kindsName, const juce::StringArray& allowed)
{
    // The name and the list are captured by value, since the returned function lives on in the
    // CommandSpec after this call has ended. If the scope cannot be resolved, the output stays
    // untouched and error holds the reason.
    return [kindsName, allowed] (const juce::var& args, const juce::var& context, const AcceptedCommands&, juce::DynamicObject& out,
                                 juce::String& error)
    {
        ObjectScope scope;
        if (resolveScope (args, context, kindsName, allowed, scope, error))
            writeScope (scope, kindsName, out);
    };
}

// A missing argument reads as an empty string, which is in neither list of choices, so it is
// refused and not replaced by a default. Case matters: "End" is not "end".
bool readChoice (const juce::var& args, const char* name, const juce::StringArray& allowed, juce::String& value, juce::String& error)
{
    value = args[name].toString();
    if (allowed.contains (value))
        return true;
    error = "unknown " + juce::String (name) + " " + quoted (value);
    return false;
}

void validateMove (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    ObjectScope scope;
    juce::String part, mode;
    if (! resolveScope (args, context, "kinds", moveKinds, scope, error) || ! readChoice (args, "part", moveParts, part, error)
        || ! readChoice (args, "mode", moveModes, mode, error))
        return;
    // A missing offset counts as 0, so a move along one axis need not mention the other.
    const auto dx = readNumber (args["dx"]).value_or (0);
    const auto dy = readNumber (args["dy"]).value_or (0);
    // Adding nothing to the current offset would have no effect and is refused. From the default
    // position the same two zeros are meaningful: they put the object back there.
    if (mode == "fromCurrent" && dx == 0 && dy == 0)
    {
        error = "dx and dy are both 0";
        return;
    }
    // Checked before the conversion, so the stored values stay within 3200 units either way and
    // fit easily in an int.
    if (std::abs (dx) > maxOffsetSpaces || std::abs (dy) > maxOffsetSpaces)
    {
        error = "offsets are limited to 100 spaces";
        return;
    }
    writeScope (scope, "kinds", out);
    out.setProperty ("part", part);
    out.setProperty ("mode", mode);
    // Rounds to the nearest unit: -2 spaces give -64, and 0.1 gives 3.2 and so 3. The description
    // is made from the rounded value and shows that one as 0.09.
    out.setProperty ("dx", (int) std::lround (dx * offsetUnitsPerSpace));
    out.setProperty ("dy", (int) std::lround (dy * offsetUnitsPerSpace));
}

juce::String scopeText (const juce::var& command, const juce::var& context)
{
    return " on " + staffListText (context, command["staffNums"], "the selected staves") + " ("
           + barRangeText (context, intField (command, "fromBar"), intField (command, "toBar")) + ")";
}

// Reads the kinds under the same name that scopeValidator was given; with another name the text
// would lack them. The captures are copies for the same reason as there.
CommandDescriber scopeDescriber (const juce::String& verb, const juce::String& kindsName)
{
    return [verb, kindsName] (const juce::var& command, const juce::var& context)
    { return verb + kindsText (command[juce::Identifier (kindsName)]) + scopeText (command, context); };
}

/** A distance in thirty-seconds of a space as spaces, with at most two decimals. */
juce::String spacesText (int units)
{
    // The sign is dropped because the caller expresses it as a direction. 48 units go from "1.50"
    // to "1.5", 64 from "2.00" to "2", and 1 unit reads "0.03".
    auto text = juce::String (std::abs (units) / (double) offsetUnitsPerSpace, 2);
    // Zeros are cut only behind a decimal point, as "100" would otherwise shrink to "1". The point
    // itself goes last, once no decimals are left.
    if (text.containsChar ('.'))
        text = text.trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
    return text;
}

juce::String describeMove (const juce::var& command, const juce::var& context)
{
    juce::StringArray pieces;
    // An axis with no offset is left out of the sentence. Negative means left or down, the same
    // convention as in the parameter descriptions.
    const auto dx = intField (command, "dx"), dy = intField (command, "dy");
    if (dx != 0)
        pieces.add (spacesText (dx) + " spaces " + (dx < 0 ? "left" : "right"));
    if (dy != 0)
        pieces.add (spacesText (dy) + " spaces " + (dy < 0 ? "down" : "up"));
    const auto part = command["part"].toString();
    const auto partText = part == "start" ? "the start of " : part == "end" ? "the end of " : "";
    // Two zero offsets leave no pieces and are described as a reset. Otherwise the mode decides
    // the ending: part "end" with dx -64 in mode "fromDefault" reads "the end of", the kinds, then
    // "2 spaces left from the default position".
    const auto movement = pieces.isEmpty() ? juce::String ("back to the default position")
                                           : pieces.joinIntoString (" and ")
                                                 + (command["mode"] == "fromCurrent" ? " further" : " from the default position");
    return "Move " + juce::String (partText) + kindsText (command["kinds"]) + " " + movement + scopeText (command, context);
}

ParamSpec kindListParam (const juce::String& name, const juce::StringArray& kinds, const juce::String& description)
{
    // Starts from the integer list and turns its items into strings limited to the given kinds, so
    // the schema rules out names that readObjectKinds would refuse.
    auto p = intListParam (name, description);
    p.items.itemType = "string";
    p.items.itemEnum = kinds;
    return p;
}

// Gives the parameters that resolveScope reads, with the kinds last; moveObjects appends its own
// to the returned list.
std::vector<ParamSpec> scopeParams (ParamSpec kinds)
{
    return { intListParam ("staffNums", "Staves. Empty = only the selected staves. For all/every/the whole score, list every staffNum "
                                        "from staffList, even when something is selected."),
             intParam ("fromBar", "First bar. null = the selected bars, or the whole score when nothing is selected.", true),
             intParam ("toBar", "Last bar, inclusive. null = only fromBar.", true), std::move (kinds) };
}
} // namespace

// Unlike an empty list of staves, an empty or missing list of kinds has no default meaning and is
// an error, so a command never falls back to every kind by omission.
bool readObjectKinds (const juce::var& args, const juce::String& name, const juce::StringArray& allowed, juce::StringArray& kinds,
                      juce::String& error)
{
    const auto* items = args[juce::Identifier (name)].getArray();
    if (items == nullptr || items->isEmpty())
    {
        error = "no " + name + " given";
        return false;
    }
    // The limit applies to the list as sent, repeats included: deletion knows six kinds, so seven
    // entries are refused even if some are the same.
    if (! checkListLength (*items, allowed.size(), name, "there are " + juce::String (allowed.size()) + " kinds; list each once", error))
        return false;
    for (auto& item : *items)
    {
        const auto kind = item.toString();
        if (! allowed.contains (kind))
        {
            error = "unknown object kind " + quoted (kind);
            return false;
        }
        // Repeated kinds collapse into one, and the order in which the model named them is kept
        // for the description.
        kinds.addIfNotAlreadyThere (kind);
    }
    return true;
}

// A value that is not an array gives an empty text.
juce::String kindsText (const juce::var& value)
{
    juce::StringArray texts;
    if (auto* items = value.getArray())
        for (auto& item : *items)
            texts.add (item.toString());
    return texts.joinIntoString (", ");
}

// The same list and the same property name go to the schema, the validator and the describer,
// which keeps what is offered, accepted and shown in step.
CommandSpec deleteObjects()
{
    auto spec = makeCommandSpec ("deleteObjects", "Delete dynamics, text, hairpins, lines or symbols on staves in a range of bars (never notes).",
                                 { "- deleteObjects: \"remove the dynamics in bars 1-8\" -> {staffNums: [], fromBar: 1, toBar: 8,",
                                   "objectKinds: [\"dynamics\", \"hairpins\"]}." },
                                 scopeParams (kindListParam ("objectKinds", deleteKinds,
                                                             "What to delete. Tempo marks and rehearsal marks are not affected.")));
    spec.validate = scopeValidator ("objectKinds", deleteKinds);
    spec.describe = scopeDescriber ("Delete ", "objectKinds");
    return spec;
}

CommandSpec selectObjects()
{
    auto spec = makeCommandSpec (
        "selectObjects",
        "Select only objects of the given kinds (like Sibelius filters) on staves in a range of bars, replacing the current selection.",
        { "- selectObjects: \"select the ties in bars 1-8\" -> {staffNums: [], fromBar: 1, toBar: 8, kinds: [\"tiedNotes\"]};",
          "\"select the crescendos\" -> {kinds: [\"crescendos\"]}. Use it for selection requests; the filter_* commands only",
          "narrow a passage before voice1-voice4. Only select when",
          "the user asks for a selection; to edit objects directly use the dedicated commands (setTies, moveObjects,",
          "deleteObjects...)." },
        scopeParams (kindListParam ("kinds", selectKinds,
                                    "What to select. tiedNotes = notes/chords with a tie; crescendos/diminuendos = hairpins of that "
                                    "direction; dynamics = expression text.")));
    // Selecting alters the selection and leaves the music alone, so the command is marked as not
    // changing the score.
    spec.changesScore = false;
    spec.validate = scopeValidator ("kinds", selectKinds);
    spec.describe = scopeDescriber ("Select ", "kinds");
    return spec;
}

CommandSpec moveObjects()
{
    // The shared parameters come first and the four that only validateMove reads are appended,
    // before the whole list is moved into the spec.
    auto params = scopeParams (kindListParam ("kinds", moveKinds, "What to move."));
    params.push_back (enumParam ("part", moveParts, "whole = the object; start = only the left end of lines; end = only the right end of lines."));
    params.push_back (enumParam ("mode", moveModes,
                                 "fromDefault = offset from the default position (repeating it changes nothing; dx 0, dy 0 resets); "
                                 "fromCurrent = add to the current offset."));
    params.push_back (numberParam ("dx", "Horizontal offset in spaces; negative = left."));
    params.push_back (numberParam ("dy", "Vertical offset in spaces; negative = down, positive = up."));
    auto spec = makeCommandSpec (
        "moveObjects", "Move objects of the given kinds by an offset in spaces, or move only the start or end of lines (hairpins, slurs...).",
        { "- moveObjects: \"move the right end of the hairpins two spaces to the left\" -> {kinds: [\"crescendos\",",
          "\"diminuendos\"], part: \"end\", mode: \"fromDefault\", dx: -2, dy: 0}; \"move the dynamics down 3 spaces\" ->",
          "{kinds: [\"dynamics\"], part: \"whole\", mode: \"fromDefault\", dx: 0, dy: -3}. Use mode \"fromCurrent\" only when the",
          "user says \"further\", \"more\" or \"again\"." },
        std::move (params));
    spec.validate = withoutBatch (validateMove);
    spec.describe = describeMove;
    return spec;
}
} // namespace nvk
