/*
 * Turns the model's read calls into requests for the host, and the host's replies into compact
 * JSON text. A score read takes two steps: buildReadToolRequest checks the arguments against the
 * score context and fills in bars and staves, then formatReadResult shapes the reply. Nothing is
 * kept between the steps, so the caller must pass the same tool name, arguments and context to
 * both, or the bar labels and the empty-selection hint describe a different read. Searches that
 * need no score skip both steps and are answered directly by runLocalReadTool.
 */
#include "products/nvk/commands/ReadTools.h"

#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/HelpNotes.h"
#include "products/nvk/commands/InstrumentTypes.h"
#include "products/nvk/commands/JsonLine.h"
#include "products/nvk/commands/ScoreTexts.h"

#include <charconv>
#include <cmath>

namespace nvk
{
namespace
{
// Goes to the host as the request's maxNotes and is quoted again in the truncated message of
// formatNotes. The formatter cuts nothing itself; it relies on the reply's truncated flag.
constexpr int maxNotes = 1500;
// The same limit for getTextObjects, counted in objects and sent as maxItems.
constexpr int maxItems = 800;

// The returned var owns the new object by reference count, so the pointers that callers take with
// getDynamicObject are valid only while that var lives. Each entry needs its own object, because
// copying a var shares the object instead of cloning it.
juce::var resultObject()
{
    return new juce::DynamicObject();
}

juce::String unknownTool (const juce::String& tool)
{
    return "unknown tool " + quoted (tool);
}

/** Quarter notes for the model: whole numbers as they are, else three decimals. */
double quarters (const juce::var& ticks)
{
    // The cast forces a floating-point division. A third of a quarter note becomes 333.33, rounds
    // to 333 and comes out as 0.333.
    return std::round ((double) ticks / ticksPerQuarter * 1000.0) / 1000.0;
}

/** The framework's number reader overflows on a long run of digits, which a reply may hold. */
juce::String quartersText (const juce::String& ticks)
{
    // This copy must outlive the parse, since start points into its buffer. The trim is needed
    // because from_chars does not skip leading spaces. Text that is no number, or one out of
    // range, leaves value at 0.
    const auto text = ticks.trim();
    const auto* start = text.toRawUTF8();
    double value = 0;
    std::from_chars (start, start + text.getNumBytesAsUTF8(), value);
    return numberText (quarters (value));
}

// Handles getNotes and getTextObjects, which differ only in the name of their limit. The two
// checks are joined by a short circuit, so after a bad bar range the staves are not looked at and
// error keeps the first problem.
juce::var buildStaffRead (const juce::String& tool, const juce::var& args, const juce::var& context, juce::String& error)
{
    int from = 0, to = 0;
    juce::Array<int> staves;
    if (! resolveBarRangeOrSelection (args, context, from, to, error) || ! checkStaffExists (args, context, staves, error))
        return {};
    // An empty list is how the model says "the selection"; it is replaced here by actual staff
    // numbers before the request is built.
    if (staves.isEmpty())
        staves = selectedOrAllStaffNums (context);
    auto request = resultObject();
    auto* o = request.getDynamicObject();
    o->setProperty ("tool", tool);
    if (tool == "getNotes")
        o->setProperty ("maxNotes", maxNotes);
    else
        o->setProperty ("maxItems", maxItems);
    o->setProperty ("fromBar", from);
    o->setProperty ("toBar", to);
    o->setProperty ("staffNums", intArray (staves));
    return request;
}

// Bars outside the score are clamped, not refused. With 40 bars, 38 to 99 becomes 38 to 40, 50 to
// 60 becomes 40 to 40, and 10 to 5 becomes 10 to 10.
juce::var buildSignatureRead (const juce::var& args, const juce::var& context, juce::String& error)
{
    int from = 0, to = 0;
    if (! barFromArg (args, "fromBar", context, from, error) || ! barFromArg (args, "toBar", context, to, error))
        return {};
    const auto count = barCountOf (context);
    // A bar still at 0 means none was given. The inner max keeps the upper limit from dropping
    // below the lower one in a score with no bars.
    from = from == 0 ? 1 : juce::jlimit (1, std::max (1, count), from);
    // Must follow the clamping of from, which is the lower limit here.
    to = to == 0 ? count : juce::jlimit (from, std::max (from, count), to);
    auto request = resultObject();
    auto* o = request.getDynamicObject();
    o->setProperty ("tool", "getSignatures");
    o->setProperty ("fromBar", from);
    o->setProperty ("toBar", to);
    o->setProperty ("staffNums", juce::Array<juce::var>());
    return request;
}

// Takes pairs of MIDI and diatonic numbers such as "60:35 64:37" and gives two names with a space
// between. An empty list gives "rest". The colon test matters because "64" alone would otherwise
// be read as 64 with diatonic 0.
juce::String pitchListText (const juce::String& pairs)
{
    juce::StringArray names;
    for (auto& pair : juce::StringArray::fromTokens (pairs, " ", {}))
    {
        const auto midi = pair.upToFirstOccurrenceOf (":", false, false).getIntValue();
        const auto diatonic = pair.fromFirstOccurrenceOf (":", false, false).getIntValue();
        // A pitch outside the keyboard cannot come from a note; such a pair is no pitch to name.
        if (pair.contains (":") && juce::isPositiveAndNotGreaterThan (midi, 127) && juce::isPositiveAndNotGreaterThan (diatonic, 127))
            names.add (pitchName (midi, diatonic));
    }
    return names.isEmpty() ? juce::String ("rest") : names.joinIntoString (" ");
}

// Each host note is one comma-separated text: bar, position in ticks, duration in ticks, voice,
// then the pitch pairs separated by spaces. Notes with fewer than four fields are dropped.
juce::var formatNotes (const juce::var& reply, const juce::var& args, const juce::var& context)
{
    auto result = resultObject();
    auto* o = result.getDynamicObject();
    o->setProperty ("format", "bar|position|duration|voice|pitches. Positions and durations in quarter notes (position 0 = downbeat). "
                              "Pitches are concert pitch. A bar written 5/i6 is printed bar 5 = internal bar 6.");
    juce::Array<juce::var> staves;
    bool anyNote = false;
    if (auto* entries = reply["staves"].getArray())
        for (auto& entry : *entries)
        {
            juce::Array<juce::var> lines;
            if (auto* notes = entry["notes"].getArray())
                for (auto& note : *notes)
                {
                    auto fields = juce::StringArray::fromTokens (note.toString(), ",", {});
                    if (fields.size() < 4)
                        continue;
                    // The fifth field may be missing: StringArray returns an empty string for an
                    // index past its end, and pitchListText turns that into "rest".
                    lines.add (barLabel (context, fields[0].getIntValue()) + "|" + quartersText (fields[1]) + "|"
                               + quartersText (fields[2]) + "|v" + fields[3] + "|" + pitchListText (fields[4]));
                }
            anyNote = anyNote || ! lines.isEmpty();
            auto staff = resultObject();
            const auto staffNum = readInt (entry["staffNum"]).value_or (0);
            staff.getDynamicObject()->setProperty ("staffNum", staffNum);
            staff.getDynamicObject()->setProperty ("instrument", staffLabel (context, staffNum));
            staff.getDynamicObject()->setProperty ("notes", lines);
            staves.add (staff);
        }
    o->setProperty ("staves", staves);
    // One line on one staff is enough to suppress the hint; it is meant for a read that found
    // nothing on any staff.
    if (! anyNote)
        emptySelectionHint (*o, args, context);
    if ((bool) reply["truncated"])
        o->setProperty ("truncated", "Only the first " + juce::String (maxNotes) + " notes are listed; read fewer bars at a time.");
    return result;
}

// A list absent from the reply gives an empty array in the result. There is no selection hint
// here, because a signature read without bars covers the whole score and not the selection.
juce::var formatSignatures (const juce::var& reply, const juce::var& context)
{
    auto result = resultObject();
    auto* o = result.getDynamicObject();
    o->setProperty ("note", "Each entry starts where the key, time signature or bar length changes. barLength is in quarter notes "
                            "(it differs from the time signature in pickup bars).");
    juce::Array<juce::var> changes, tempoMarks;
    if (auto* list = reply["changes"].getArray())
        for (auto& change : *list)
        {
            auto entry = resultObject();
            entry.getDynamicObject()->setProperty ("bar", barLabel (context, intField (change, "bar")));
            entry.getDynamicObject()->setProperty ("key", change["key"]);
            entry.getDynamicObject()->setProperty ("time", change["time"]);
            entry.getDynamicObject()->setProperty ("barLength", quarters (change["length"]));
            changes.add (entry);
        }
    if (auto* list = reply["tempo"].getArray())
        for (auto& mark : *list)
        {
            auto entry = resultObject();
            entry.getDynamicObject()->setProperty ("bar", barLabel (context, intField (mark, "bar")));
            entry.getDynamicObject()->setProperty ("position", quarters (mark["pos"]));
            entry.getDynamicObject()->setProperty ("text", mark["text"]);
            entry.getDynamicObject()->setProperty ("bpm", mark["bpm"]);
            tempoMarks.add (entry);
        }
    o->setProperty ("changes", changes);
    o->setProperty ("tempoMarks", tempoMarks);
    return result;
}

juce::var formatTextItem (const juce::var& item, const juce::var& context)
{
    const auto staffNum = intField (item, "staffNum");
    const auto kind = item["kind"].toString();
    const auto style = item["style"].toString();
    auto entry = resultObject();
    auto* o = entry.getDynamicObject();
    // Staff number 0 marks an object that belongs to the system and not to one staff.
    o->setProperty ("staff", staffNum == 0 ? juce::String ("system") : staffLabel (context, staffNum) + " (" + juce::String (staffNum) + ")");
    o->setProperty ("bar", barLabel (context, intField (item, "bar")));
    o->setProperty ("position", quarters (item["pos"]));
    // A line gets its plain name as the kind, while the raw identifier stays available under
    // style.
    o->setProperty ("kind", kind == "line" ? lineStyleIds (style) : kind);
    o->setProperty ("style", style);
    if (item["text"].toString().isNotEmpty())
        o->setProperty ("text", item["text"]);
    // Items without a positive end bar get neither end field, so the model does not see a false
    // end at bar 0.
    if (const auto endBar = intField (item, "endBar"); endBar > 0)
    {
        o->setProperty ("endBar", barLabel (context, endBar));
        o->setProperty ("endPosition", quarters (item["endPos"]));
    }
    return entry;
}

juce::var formatTextObjects (const juce::var& reply, const juce::var& args, const juce::var& context)
{
    auto result = resultObject();
    auto* o = result.getDynamicObject();
    juce::Array<juce::var> items;
    if (auto* list = reply["items"].getArray())
        for (auto& item : *list)
            items.add (formatTextItem (item, context));
    o->setProperty ("items", items);
    if (items.isEmpty())
        emptySelectionHint (*o, args, context);
    if ((bool) reply["truncated"])
        o->setProperty ("truncated", "Only the first " + juce::String (maxItems) + " objects are listed; read fewer bars.");
    return result;
}
} // namespace

// Accepts only the tools that need the host; the two search tools end in the unknown-tool error
// here.
juce::var buildReadToolRequest (const juce::String& tool, const juce::var& args, const juce::var& context, juce::String& error)
{
    if (tool == "getNotes" || tool == "getTextObjects")
        return buildStaffRead (tool, args, context, error);
    if (tool == "getSignatures")
        return buildSignatureRead (args, context, error);
    error = unknownTool (tool);
    return {};
}

// Success is tested before the tool name, so a failed reply gives the host's own error whatever
// the tool. A void reply has no success field, which reads as false and gives the general message.
juce::String formatReadResult (const juce::String& tool, const juce::var& reply, const juce::var& args, const juce::var& context)
{
    if (! (bool) reply["success"])
    {
        const auto error = reply["error"].toString();
        return "Error: " + (error.isNotEmpty() ? error : juce::String ("Sibelius could not read the score."));
    }
    if (tool == "getNotes")
        return toJsonLine (formatNotes (reply, args, context));
    if (tool == "getSignatures")
        return toJsonLine (formatSignatures (reply, context));
    if (tool == "getTextObjects")
        return toJsonLine (formatTextObjects (reply, args, context));
    return "Error: " + unknownTool (tool);
}

// An unknown tool gives a JSON object with an error field here, unlike the plain "Error: " text of
// formatReadResult.
juce::String runLocalReadTool (const juce::String& tool, const juce::var& args)
{
    const auto query = args["query"].toString();
    if (tool == "searchInstrumentTypes")
        return toJsonLine (instrumentSearchResult (query));
    if (tool == "searchSibeliusHelp")
        return toJsonLine (helpSearchResult (query));
    auto error = resultObject();
    error.getDynamicObject()->setProperty ("error", unknownTool (tool));
    return toJsonLine (error);
}

void emptySelectionHint (juce::DynamicObject& result, const juce::var& args, const juce::var& context)
{
    const auto fromBar = args["fromBar"];
    const auto selection = context["selection"];
    // A fromBar that was given means the read did not follow the selection, and without a passage
    // there are no selected bars to name; in both cases result stays unchanged.
    if (! (fromBar.isVoid() || fromBar.isUndefined()) || ! (bool) selection["isPassage"])
        return;
    result.setProperty ("hint", "Nothing found, but only the selected bars " + barLabel (context, intField (selection, "firstBar")) + "-"
                                    + barLabel (context, intField (selection, "lastBar"))
                                    + " were read. For the whole score (all, every, whenever, wherever, in the score) read again with "
                                      "barNumbering \"internal\", fromBar 1, toBar "
                                    + juce::String (barCountOf (context)) + " and every staffNum.");
}

// The first match wins, and the tests are case-sensitive. Hairpins and slurs must match from the
// start of the identifier, the other kinds anywhere in it.
juce::String lineStyleIds (const juce::String& style)
{
    if (style.startsWith ("line.staff.hairpin.crescendo"))
        return "crescendo hairpin";
    if (style.startsWith ("line.staff.hairpin.diminuendo"))
        return "diminuendo hairpin";
    if (style.startsWith ("line.staff.slur"))
        return "slur";
    if (style.contains ("pedal"))
        return "pedal line";
    if (style.contains ("trill"))
        return "trill line";
    if (style.contains ("octava") || style.contains ("8va") || style.contains ("15ma"))
        return "octave line";
    if (style.contains ("gliss"))
        return "glissando";
    return "line";
}
} // namespace nvk
