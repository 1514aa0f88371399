/*
 * Checks and normalises music that the model wants written on one staff, and prepares the halving
 * or doubling of the note values in a range of bars. For writing, tuplets are read first and plain
 * notes second; both are converted from quarter notes to ticks, checked against their bar and
 * counted into one shared first and last bar. Inner readers report a bare message and each caller
 * puts its own prefix before it, so an error may read "tuplet 2: note 1: ...". Properties are
 * written once the checks have passed, and the describers work from those properties.
 */
#include "products/nvk/commands/NoteWritingCommands.h"

#include "core/JsonObject.h"
#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/ScoreTexts.h"

#include <charconv>

namespace nvk
{
namespace
{
// Plain notes and notes inside tuplets share this limit, rests included: 600 plain entries and 401
// inner ones are refused together. It also bounds the list of tuplets and the notes of a single
// tuplet.
constexpr int maxNotesPerCommand = 1000;
/** A chord holds each MIDI pitch at most once. */
constexpr int maxPitchesPerChord = 128;

// Both bounds start at 0, meaning that no bar has been seen. The minimum needs a special case for
// that, or it would stay at 0; the maximum does not, as bars count from 1. Bars 5, 3 and 9 in turn
// give 5-5, 3-5 and 3-9.
void widen (int bar, int& firstBar, int& lastBar)
{
    firstBar = firstBar == 0 ? bar : juce::jmin (firstBar, bar);
    lastBar = juce::jmax (lastBar, bar);
}

// Lets callers loop without testing for an array: anything else reads as an empty list. The
// reference may lead into the given value, so it must not be used after that value is gone.
const juce::Array<juce::var>& entriesOf (const juce::var& value)
{
    static const juce::Array<juce::var> none;
    auto* array = value.getArray();
    return array != nullptr ? *array : none;
}

/** The ticks of a quarter-note value, or of the fallback when the model sent no number; left as a
    double so that a huge value fails the range checks instead of overflowing. */
double ticksOf (const juce::var& value, double fallbackQuarters)
{
    // Callers pass fallbacks that their checks refuse, -1 for a position and 0 for a length, so a
    // missing number ends in an error and not in a silent default.
    return quartersToTicks (readNumber (value).value_or (fallbackQuarters));
}

juce::String tooManyNotes()
{
    return "a command writes at most " + juce::String (maxNotesPerCommand) + " notes";
}

/** A note inside a tuplet at unscaled ticks; false with the message when it leaves the tuplet. */
bool readInnerNote (const juce::var& note, int left, int unit, juce::var& out, juce::String& error)
{
    // The sign is tested on the quarter notes as sent, so the result does not depend on how a tiny
    // negative value converts to ticks.
    const auto position = readNumber (note["position"]).value_or (-1.0);
    // The room inside a tuplet is left times unit, before scaling. An eighth-note triplet has 3 x
    // 0.5 = 1.5 quarter notes, so a note at 1 lasting 0.5 just fits, while the same note at 1.25
    // is refused.
    const auto pos = quartersToTicks (position), dur = ticksOf (note["duration"], 0.0);
    if (position < 0 || dur <= 0 || pos + dur > (double) left * unit)
    {
        error = "must lie inside the tuplet (positions and durations are unscaled: " + juce::String (left) + " notes of "
                + quarterNotesText (unit) + " fill it)";
        return false;
    }
    juce::Array<juce::var> pitches;
    if (! readPitchList (note["pitches"], pitches, error))
        return false;
    // The casts to int come after the range check, which has already limited the end of the note
    // to the tuplet's length.
    out = utils::jsonObject ({ { "pos", (int) pos }, { "dur", (int) dur }, { "tied", (bool) note["tied"] }, { "pitches", pitches } });
    return true;
}

/** One tuplet, normalised; the messages leave out the tuplet's own prefix. */
bool readTuplet (const juce::var& args, const juce::var& context, const juce::var& tuplet, juce::var& out, juce::String& error)
{
    // The bar is resolved together with the command's arguments because it follows the command's
    // bar numbering. Messages quote the bar as the model sent it, so that it recognises its own
    // value.
    int bar = 0;
    if (! barFromValue (args, tuplet["bar"], context, bar, error))
        return false;
    if (bar < 1 || bar > barCountOf (context))
    {
        error = "bar " + valueText (tuplet["bar"]) + " is out of range";
        return false;
    }
    // A missing left or right becomes 0 and fails the check below. Equal numbers are refused as
    // well, since such a ratio would scale nothing.
    const auto left = readInt (tuplet["left"]).value_or (0), right = readInt (tuplet["right"]).value_or (0);
    const auto pos = ticksOf (tuplet["position"], -1.0), unit = ticksOf (tuplet["unit"], 0.0);
    if (left < 2 || left > 15 || right < 1 || right > 15 || left == right)
    {
        error = "left and right must be different numbers from 1 to 15 (3 in the time of 2 = left 3, right 2)";
        return false;
    }
    // A unit below one tick would become 0 when cast to int further down, leaving a tuplet without
    // any length.
    if (pos < 0 || unit < 1)
    {
        error = "position must be 0 or more and unit more than 0";
        return false;
    }
    // In the bar a tuplet takes right times unit. An eighth-note triplet lasts 2 x 0.5 = 1 quarter
    // note, so in a bar of four quarters it may start at 3, where it ends exactly with the bar,
    // but not at 3.5.
    const auto length = barLengthOf (context, bar);
    if (pos + right * unit > length)
    {
        error = "does not fit in bar " + valueText (tuplet["bar"]) + " (it lasts " + quarterNotesText (right * unit)
                + " quarter notes from position " + quarterNotesText (pos) + "; the bar is " + quarterNotesText (length) + " long)";
        return false;
    }
    juce::Array<juce::var> notes;
    // The length is checked before any entry is read, so an oversized list costs no parsing. The
    // total over several tuplets is kept by checkTuplets.
    if (! checkListLength (entriesOf (tuplet["notes"]), maxNotesPerCommand, "notes", tooManyNotes(), error))
        return false;
    for (auto& note : entriesOf (tuplet["notes"]))
    {
        juce::var inner;
        if (! readInnerNote (note, left, (int) unit, inner, error))
        {
            // Only accepted notes are in the list, so its size plus one is the number, counted
            // from 1, of the entry that failed.
            error = "note " + juce::String (notes.size() + 1) + ": " + error;
            return false;
        }
        notes.add (inner);
    }
    // The bound on the number of tuplets in checkTuplets relies on this refusal of empty ones.
    if (notes.isEmpty())
    {
        error = "has no notes";
        return false;
    }
    // The inner notes keep their unscaled ticks, so the ratio must stay with them: a triplet
    // eighth stored as half a quarter sounds for 0.5 x 2 / 3 of one.
    out = utils::jsonObject ({ { "bar", bar }, { "pos", (int) pos }, { "left", left }, { "right", right }, { "unit", (int) unit },
                               { "notes", notes } });
    return true;
}

/** One entry of "notes", normalised; the messages leave out the note's own prefix. */
bool readNote (const juce::var& args, const juce::var& context, const juce::var& note, juce::var& out, juce::String& error)
{
    int bar = 0;
    if (! barFromValue (args, note["bar"], context, bar, error))
        return false;
    if (bar < 1 || bar > barCountOf (context))
    {
        error = "bar " + valueText (note["bar"]) + " is out of range (the score has " + juce::String (barCountOf (context)) + " bars)";
        return false;
    }
    // A missing position becomes -1 and is refused; it is not taken for the downbeat.
    const auto position = readNumber (note["position"]).value_or (-1.0);
    const auto pos = quartersToTicks (position), dur = ticksOf (note["duration"], 0.0);
    if (position < 0 || dur <= 0)
    {
        error = "position must be 0 or more and duration more than 0";
        return false;
    }
    // A note may end exactly at the barline but not cross it. In a bar of four quarters, position
    // 3 with duration 1 passes, while duration 1.5 is sent back with the advice to split and tie.
    // The comparison is made in doubles, so huge values fail here before they reach the casts to
    // int.
    if (pos + dur > barLengthOf (context, bar))
    {
        error = "does not fit in bar " + valueText (note["bar"]) + " (the bar is " + quarterNotesText (barLengthOf (context, bar))
                + " quarter notes long); split it and tie";
        return false;
    }
    juce::Array<juce::var> pitches;
    if (! readPitchList (note["pitches"], pitches, error))
        return false;
    out = utils::jsonObject ({ { "bar", bar }, { "pos", (int) pos }, { "dur", (int) dur }, { "tied", (bool) note["tied"] },
                               { "pitches", pitches } });
    return true;
}

// Tuplets are read before the plain notes because their inner notes count towards the total, which
// is checked before any plain note is parsed. Both kinds widen the same bar range.
void validateWriteNotes (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int staffNum = 0, innerNotes = 0, firstBar = 0, lastBar = 0;
    if (! readStaffNum (args, "staffNum", context, staffNum, error))
        return;
    // Writing needs one definite voice, so a missing value means voice 1; a 0 is refused here.
    const auto voice = readInt (args["voice"]).value_or (1);
    if (voice < 1 || voice > 4)
    {
        error = "voice must be between 1 and 4";
        return;
    }
    juce::Array<juce::var> tuplets, notes;
    if (! checkTuplets (args, context, tuplets, innerNotes, firstBar, lastBar, error))
        return;
    const auto& entries = entriesOf (args["notes"]);
    // Either list alone is enough. Once this check and the loops are passed, at least one bar has
    // been seen, so fromBar and toBar cannot still be 0.
    if (entries.isEmpty() && tuplets.isEmpty())
    {
        error = "no notes given";
        return;
    }
    if (entries.size() + innerNotes > maxNotesPerCommand)
    {
        error = "too many notes (maximum " + juce::String (maxNotesPerCommand) + " per command)";
        return;
    }
    for (auto& entry : entries)
    {
        juce::var note;
        if (! readNote (args, context, entry, note, error))
        {
            error = "note " + juce::String (notes.size() + 1) + ": " + error;
            return;
        }
        // The bar comes from the normalised note and not from the model's entry, whose number may
        // follow another bar numbering.
        widen ((int) note["bar"], firstBar, lastBar);
        notes.add (note);
    }
    out.setProperty ("staffNum", staffNum);
    out.setProperty ("voice", voice);
    // A missing value reads as false, which leaves the music already there in place.
    out.setProperty ("replace", (bool) args["replace"]);
    out.setProperty ("notes", notes);
    out.setProperty ("tuplets", tuplets);
    out.setProperty ("fromBar", firstBar);
    out.setProperty ("toBar", lastBar);
}

// Rests are entries with no pitches and are not counted, and a chord counts once: C4, a rest and
// E4 with G4 together give 2.
int soundingEntries (const juce::var& notes)
{
    int count = 0;
    for (auto& note : entriesOf (notes))
        count += note["pitches"].size() > 0 ? 1 : 0;
    return count;
}

// Notes inside tuplets are added to the count, and the tuplets themselves are mentioned
// separately. A command made of rests alone therefore announces 0 notes, though it still names its
// bars and whether it replaces what is there.
juce::String describeWriteNotes (const juce::var& command, const juce::var& context)
{
    const auto& tuplets = entriesOf (command["tuplets"]);
    auto count = soundingEntries (command["notes"]);
    for (auto& tuplet : tuplets)
        count += soundingEntries (tuplet["notes"]);
    return "Write " + juce::String (count) + " note(s)/chord(s) on " + staffLabel (context, intField (command, "staffNum")) + " (voice "
           + juce::String (intField (command, "voice")) + ", "
           + barRangeText (context, intField (command, "fromBar"), intField (command, "toBar"))
           + (tuplets.isEmpty() ? juce::String() : ", " + juce::String (tuplets.size()) + " tuplet(s)") + ")"
           + ((bool) command["replace"] ? ", replacing what is there" : "");
}

void validateScaleDurations (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int from = 0, to = 0;
    juce::Array<int> staves;
    if (! resolveBarRangeOrSelection (args, context, from, to, error) || ! resolveStaffNums (args, context, staves, error))
        return;
    // Just the exact word "double" doubles; any other factor is handled and stored as "half".
    const auto doubling = args["factor"].toString() == "double";
    // The length is summed bar by bar because the bars of the range may differ in length.
    juce::int64 rangeLength = 0;
    for (int bar = from; bar <= to; ++bar)
        rangeLength += barLengthOf (context, bar);
    // endBar becomes the last bar that the doubled music touches; halving leaves it at the end of
    // the range. Doubling bars 3-4 of four quarters each needs 16: coverage starts at 8, bar 5
    // brings 12 and bar 6 brings 16, so endBar is 6. If the following bars have three quarters,
    // coverage goes 11, 14, 17 and endBar is 7.
    auto endBar = to;
    // Doubled music needs twice the range from its start; the bars after it are overwritten.
    for (auto covered = rangeLength; doubling && covered < 2 * rangeLength; covered += barLengthOf (context, endBar))
    {
        // The test comes before endBar moves on, so no bar beyond the score is measured. In the
        // first case above, a score ending at bar 5 stops with 12 covered and reports 4 quarter
        // notes missing.
        if (endBar >= barCountOf (context))
        {
            error = "doubling bars " + juce::String (from) + "-" + juce::String (to) + " needs "
                    + quarterNotesText ((double) (2 * rangeLength - covered)) + " more quarter notes after the end of the score; insert bars first";
            return;
        }
        ++endBar;
    }
    out.setProperty ("staffNums", intArray (staves));
    out.setProperty ("fromBar", from);
    out.setProperty ("toBar", to);
    out.setProperty ("endBar", endBar);
    out.setProperty ("rangeLength", rangeLength);
    out.setProperty ("factor", doubling ? "double" : "half");
}

juce::String describeScaleDurations (const juce::var& command, const juce::var& context)
{
    // endBar lies beyond the range only when doubling spills over, and then the overwritten bars,
    // from the one after the range, are named in the text.
    const auto to = intField (command, "toBar"), endBar = intField (command, "endBar");
    // The host writes back pitch, length, tie and voice only, which the user must know before agreeing.
    return (command["factor"].toString() == "double" ? "Double" : "Halve") + juce::String (" the note values on ")
           + staffListText (context, command["staffNums"], "the selected staves") + " ("
           + barRangeText (context, intField (command, "fromBar"), to) + ")"
           + (endBar > to ? ", overwriting " + barRangeText (context, to + 1, endBar) : juce::String())
           + "; marks attached to the notes (articulations, lyrics, slides and the like) are not kept";
}
} // namespace

juce::String quarterNotesText (double ticks)
{
    // std::to_chars ignores the locale, so the decimal mark is a point everywhere. It writes no
    // terminating null, which is why the string is built from an explicit length. A third of a
    // quarter note reads "0.333333", and one and a half read "1.5".
    char buffer[64];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), ticks / ticksPerQuarter, std::chars_format::general, 6);
    return juce::String (buffer, static_cast<size_t> (result.ptr - buffer));
}

// Serves plain and tuplet notes alike. Entries are appended as they are read, so after a failure
// the list may hold the first few pitches and callers drop it.
bool readPitchList (const juce::var& value, juce::Array<juce::var>& list, juce::String& error)
{
    if (! checkListLength (entriesOf (value), maxPitchesPerChord, "pitches",
                           "a chord holds each of the " + juce::String (maxPitchesPerChord) + " MIDI pitches at most once", error))
        return false;
    for (auto& name : entriesOf (value))
    {
        // Both numbers are kept because the MIDI pitch alone cannot tell C#5 from Db5; the
        // diatonic value preserves the spelling.
        int pitch = 0, diatonic = 0;
        if (! parsePitch (name.toString(), pitch, diatonic))
        {
            error = quoted (name.toString()) + " is not a note name like C4, F#5 or Bb3";
            return false;
        }
        list.add (utils::jsonObject ({ { "pitch", pitch }, { "diatonic", diatonic } }));
    }
    return true;
}

// The counters and bar bounds are added to and never reset here, so a caller has to start them at
// 0. On failure they may already include the tuplets accepted before the bad one.
bool checkTuplets (const juce::var& args, const juce::var& context, juce::Array<juce::var>& tuplets, int& innerNotes,
                   int& firstBar, int& lastBar, juce::String& error)
{
    // Every tuplet holds a note, so no more tuplets than notes can be written.
    if (! checkListLength (entriesOf (args["tuplets"]), maxNotesPerCommand, "tuplets", tooManyNotes(), error))
        return false;
    for (auto& entry : entriesOf (args["tuplets"]))
    {
        juce::var tuplet;
        if (! readTuplet (args, context, entry, tuplet, error))
        {
            error = "tuplet " + juce::String (tuplets.size() + 1) + ": " + error;
            return false;
        }
        // The total is checked after each tuplet, so reading stops at the one that exceeds the
        // limit: with three tuplets of 400 notes, the third is refused.
        innerNotes += tuplet["notes"].size();
        if (innerNotes > maxNotesPerCommand)
        {
            error = "too many notes (maximum " + juce::String (maxNotesPerCommand) + " per command)";
            return false;
        }
        widen ((int) tuplet["bar"], firstBar, lastBar);
        tuplets.add (tuplet);
    }
    return true;
}

// The parameter names, nested ones included, are the keys that validateWriteNotes, readNote,
// readTuplet and readInnerNote look up, so a name changed here must be changed there too.
CommandSpec writeNotes()
{
    auto spec = makeCommandSpec (
        "writeNotes", "Write notes, chords and rests on one staff.",
        { "- writeNotes writes music on one staff. Pitches are CONCERT (sounding) note names with octave numbers",
          "(C4 = middle C). Positions and durations are quarter notes and must fit inside each bar (split longer notes",
          "and tie them). A rest is a note with pitches: [] (gaps also become rests). Triplets and other tuplets go in",
          "tuplets, not in notes. Use replace true unless the user wants to add to what is there. Read the bar lengths",
          "with getSignatures (and the existing music with getNotes) when you need them.",
          "\"write C D E F as quarters in bar 1 of the flute\" -> {staffNum: flute, voice: 1, replace: true, tuplets: [], notes: [",
          "{bar: 1, position: 0, duration: 1, pitches: [\"C5\"], tied: false}, ... {bar: 1, position: 3, ...}]}" },
        { intParam ("staffNum", "Staff to write on.", false), intParam ("voice", "Voice 1 to 4 (normally 1).", false),
          boolParam ("replace", "true = first clear this voice in every bar that receives notes."),
          objectListParam ("notes", "Notes in time order.",
                           { intParam ("bar", "Bar of the note (same barNumbering as the command).", false),
                             numberParam ("position", "Start in quarter notes from the start of the bar (0 = downbeat, 1.5 = the 'and' of beat 2)."),
                             numberParam ("duration", "Length in quarter notes (0.5 eighth, 1 quarter, 1.5 dotted quarter, 2 half, 4 whole)."),
                             textListParam ("pitches", "Concert pitch note names such as C4 (middle C), F#5, Bb3. Several = a chord; empty = a rest.", {}),
                             boolParam ("tied", "true = tie into the next note of the same pitch.") }),
          objectListParam ("tuplets", "Tuplets (triplets etc.); [] when there are none. Do not repeat their notes in notes.",
                           { intParam ("bar", "Bar of the tuplet.", false),
                             numberParam ("position", "Start of the tuplet in quarter notes from the start of the bar."),
                             intParam ("left", "Notes in the tuplet ratio: 3 for a triplet.", false),
                             intParam ("right", "In the time of: 2 for a triplet.", false),
                             numberParam ("unit", "Note value of the ratio in quarter notes: 0.5 = eighth-note triplet, 1 = quarter-note triplet."),
                             objectListParam ("notes",
                                              "Notes inside the tuplet, positions and durations UNSCALED from its start (eighth triplet: "
                                              "0, 0.5, 1 with duration 0.5).",
                                              { numberParam ("position", "Unscaled quarter notes from the start of the tuplet."),
                                                numberParam ("duration", "Unscaled length in quarter notes."),
                                                textListParam ("pitches", "Concert pitch note names; empty = a rest.", {}),
                                                boolParam ("tied", "true = tie into the next note.") }) }) });
    // With replace set, the command clears existing music in the voice, and the description
    // mentions that.
    spec.alwaysConfirm = true;
    spec.validate = withoutBatch (validateWriteNotes);
    spec.describe = describeWriteNotes;
    return spec;
}

// The validator computes how far doubled music reaches, so the extent of the overwriting is known
// and described before anything is carried out.
CommandSpec scaleDurations()
{
    auto spec = makeCommandSpec ("scaleDurations", "Halve or double the note values (and positions) of the music in a range of bars.",
                                 { "- scaleDurations: \"halve the note values in bars 1-4\" -> {staffNums: [], fromBar: 1, toBar: 4, factor: \"half\"}.",
                                   "Doubling overwrites as many bars after the range as the range is long." },
                                 { intListParam ("staffNums", "Staves. Empty = the selected staves."),
                                   intParam ("fromBar", "First bar. null = the selected bars.", true),
                                   intParam ("toBar", "Last bar, inclusive. null = only fromBar.", true),
                                   enumParam ("factor", { "half", "double" },
                                              "half = diminution (music takes half the bars), double = augmentation.") });
    spec.alwaysConfirm = true;
    spec.validate = withoutBatch (validateScaleDurations);
    spec.describe = describeScaleDurations;
    return spec;
}
} // namespace nvk
