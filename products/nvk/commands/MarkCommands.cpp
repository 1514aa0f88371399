/*
 * Defines two commands, one that puts a slur over a passage and one that adds or removes an
 * articulation. Each factory fills a CommandSpec with parameters, a validator and a describer. The
 * validator resolves the model's arguments against the score context and writes properties to the
 * output only once its checks have passed. The describer then reads those properties back, so a
 * property name has to change in both places at once.
 */
#include "products/nvk/commands/MarkCommands.h"

#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/NamedRows.h"
#include "products/nvk/commands/ScoreTexts.h"

namespace nvk
{
namespace
{
// The comparison is exact, so "Staccato" finds no row. The returned pointer leads into the static
// table and needs no ownership.
const Articulation* findArticulation (const juce::String& name) { return findNamedRow (articulations(), &Articulation::name, name); }

// The slur leaves here as a start bar, a tick position in it and one length in ticks, which may
// run across several bars and is therefore held in 64 bits. toBar goes along because the
// description names the last bar.
void validateSlur (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int fromBar = 0, fromTicks = 0, toBar = 0;
    juce::int64 length = 0;
    juce::Array<int> staves;
    if (! resolveSpan (args, context, fromBar, fromTicks, toBar, length, error) || ! resolveStaffNums (args, context, staves, error))
        return;
    out.setProperty ("staffNums", intArray (staves));
    out.setProperty ("bar", fromBar);
    out.setProperty ("pos", fromTicks);
    out.setProperty ("duration", length);
    out.setProperty ("toBar", toBar);
    // Just the exact word "down" selects the lower slur; a missing or different direction ends up
    // as the upper one.
    out.setProperty ("styleId", args["direction"].toString() == "down" ? "line.staff.slur.down" : "line.staff.slur.up");
}

// The schema's enum is drawn from the same table that validateArticulations searches, so a new row
// is both offered and accepted without a second edit.
juce::StringArray articulationNames() { return rowNames (articulations(), &Articulation::name); }

/** Positions in ticks, in the model's order; an empty list means every note. A bar holds a note
    at each of its ticks at most, so the longest bar of the range bounds the list. */
bool readPositions (const juce::var& value, const juce::var& context, int from, int to, juce::Array<juce::var>& positions,
                    juce::String& error)
{
    // A value that is not an array leaves the list empty and succeeds, which the caller turns into
    // "every note".
    auto* items = value.getArray();
    if (items == nullptr)
        return true;
    // The search for the longest bar stops as soon as one bar has room for the whole list: three
    // positions and a first bar of more than three ticks read one bar only. A list that is too
    // long has been compared with each bar of the range, so the length quoted in the message is
    // the true maximum.
    int longest = 0;
    for (int bar = from; bar <= to && items->size() > longest; ++bar)
        longest = std::max (longest, barLengthOf (context, bar));
    if (! checkListLength (*items, longest, "positions", "the longest bar of the range has " + juce::String (longest) + " ticks", error))
        return false;
    for (auto& item : *items)
    {
        const auto quarters = readNumber (item);
        if (! quarters || *quarters < 0)
        {
            error = "positions must be 0 or more";
            return false;
        }
        // The cap comes before the cast because converting a double beyond the int range is
        // undefined; 1.0e9 still fits in an int.
        positions.add (static_cast<int> (std::min (quartersToTicks (*quarters), 1.0e9)));
    }
    return true;
}

void validateArticulations (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    const auto name = args["articulation"].toString();
    const auto* articulation = findArticulation (name);
    if (articulation == nullptr)
    {
        error = "unknown articulation " + quoted (name);
        return;
    }
    int from = 0, to = 0;
    juce::Array<int> staves;
    if (! resolveBarRangeOrSelection (args, context, from, to, error) || ! resolveStaffNums (args, context, staves, error))
        return;
    // Here 0 stands for all voices, and a null voice becomes 0.
    const auto voice = readInt (args["voice"]).value_or (0);
    if (voice < 0 || voice > 4)
    {
        error = "voice must be between 1 and 4";
        return;
    }
    // Positions are read after the bar range, since their permitted number depends on the bars
    // between from and to.
    juce::Array<juce::var> positions;
    if (! readPositions (args["positions"], context, from, to, positions, error))
        return;
    out.setProperty ("staffNums", intArray (staves));
    out.setProperty ("fromBar", from);
    out.setProperty ("toBar", to);
    // An empty list would otherwise look like "no notes", so this flag says outright whether the
    // positions narrow the choice.
    out.setProperty ("usePositions", ! positions.isEmpty());
    out.setProperty ("positions", positions);
    out.setProperty ("voice", voice);
    // The name is kept for the description, next to the host's index.
    out.setProperty ("articulation", name);
    out.setProperty ("index", articulation->index);
    out.setProperty ("set", (bool) args["set"]);
}

// The closing bracket is added last because the number of positions, when there is one, belongs
// inside it after the bars.
juce::String describeArticulations (const juce::var& command, const juce::var& context)
{
    const bool set = (bool) command["set"];
    auto text = juce::String (set ? "Add " : "Remove ") + command["articulation"].toString() + (set ? " on " : " from ")
                + staffListText (context, command["staffNums"], "the selected staves") + " ("
                + barRangeText (context, intField (command, "fromBar"), intField (command, "toBar"));
    if ((bool) command["usePositions"])
        text << ", " << command["positions"].size() << " position(s)";
    return text + ")";
}
} // namespace

// Built on the first call and constant from then on, which is what lets findArticulation hand out
// pointers to its rows.
const std::vector<Articulation>& articulations()
{
    // The fermatas' indices are not in the order of their names.
    static const std::vector<Articulation> table {
        { "staccato", 1 }, { "staccatissimo", 2 }, { "wedge", 3 }, { "tenuto", 4 }, { "accent", 5 }, { "marcato", 6 },
        { "harmonic", 7 }, { "plus", 8 }, { "upBow", 9 }, { "downBow", 10 }, { "fermata", 13 }, { "shortFermata", 14 },
        { "longFermata", 12 },
    };
    return table;
}

CommandSpec addSlur()
{
    CommandSpec spec;
    spec.name = "addSlur";
    spec.description = "Add a slur (phrase mark) on staves.";
    spec.guide = guideText ({ "- addSlur: \"slur bars 2-3 in the oboe\" -> {staffNums: [oboe], fromBar: 2, fromPosition: null, toBar: 3,",
                              "toPosition: null, direction: \"up\"}." });
    // Null has a meaning of its own for both positions, the start of the first bar or the end of
    // the last, so the plain number parameter has to be made nullable.
    auto position = [] (const juce::String& name, const juce::String& description)
    {
        auto p = numberParam (name, description);
        p.nullable = true;
        return p;
    };
    spec.params = { intListParam ("staffNums", "Staves. Empty = the selected staves."), intParam ("fromBar", "Bar where the slur starts.", false),
                    position ("fromPosition", "Quarter notes from the start of fromBar. null = at the start."),
                    intParam ("toBar", "Bar where the slur ends.", false),
                    position ("toPosition", "Quarter notes from the start of toBar: the start of the last slurred note. null = the end of toBar."),
                    enumParam ("direction", { "up", "down" }, "Slur above (up) or below (down) the notes.") };
    spec.validate = withoutBatch (validateSlur);
    // The start bar is read as "bar", the name validateSlur stores it under, and not as the
    // parameter's name "fromBar". Positions are left out of the text, so two slurs within the same
    // bars read alike.
    spec.describe = [] (const juce::var& command, const juce::var& context)
    {
        return "Add a slur on " + staffListText (context, command["staffNums"], "the selected staves") + " ("
               + barRangeText (context, intField (command, "bar"), intField (command, "toBar")) + ")";
    };
    return spec;
}

CommandSpec setArticulations()
{
    CommandSpec spec;
    spec.name = "setArticulations";
    spec.description = "Add or remove an articulation or fermata on notes in a range of bars.";
    spec.guide = guideText ({ "- setArticulations: \"staccato on bars 1-4 of the flute\" -> {staffNums: [flute], fromBar: 1, toBar: 4, positions: null,",
                              "voice: null, articulation: \"staccato\", set: true}. For single notes read them with getNotes first and pass positions." });
    auto positions = intListParam ("positions", "Only notes starting at these quarter-note positions (in every bar of the range). null = every note.");
    // intListParam describes whole numbers, but notes can start between the quarters, for example
    // at 1.5, so the item type is changed to "number".
    positions.items.itemType = "number";
    positions.nullable = true;
    spec.params = { intListParam ("staffNums", "Staves. Empty = the selected staves."),
                    intParam ("fromBar", "First bar. null = the selected bars, or the whole score when nothing is selected.", true),
                    intParam ("toBar", "Last bar, inclusive. null = only fromBar.", true), positions,
                    intParam ("voice", "Only this voice (1-4). null = all voices.", true),
                    enumParam ("articulation", articulationNames(), "fermata = normal pause; shortFermata = triangular; longFermata = square."),
                    boolParam ("set", "true = add, false = remove.") };
    spec.validate = withoutBatch (validateArticulations);
    spec.describe = describeArticulations;
    return spec;
}
} // namespace nvk
