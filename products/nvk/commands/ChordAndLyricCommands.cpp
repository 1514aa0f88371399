/*
 * Defines two commands that put a list of events on one staff: lyric syllables and chord symbols.
 * Each validator settles the staff, bounds the list, and sends every entry through
 * checkEventPosition, which turns a bar and an offset in quarter notes into a bar number and
 * ticks. addEntry then stores the entry and widens the bar range of the list. The output object is
 * filled only after the last check has passed, and the describers read their staff and bar range
 * from it.
 */
#include "products/nvk/commands/ChordAndLyricCommands.h"

#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/ScoreTexts.h"

#include <algorithm>

namespace nvk
{
namespace
{
// The limits are inclusive. The two lengths apply to the text after cleaning, so characters that
// cleaning removes do not count.
constexpr int maxChords = 200;
constexpr int maxChordNameLength = 20;
constexpr int maxSyllables = 500;
constexpr int maxSyllableLength = 50;

/** The entries of a list argument, or an error when there are none or too many. */
const juce::Array<juce::var>* readEntries (const juce::var& list, int maximum, const juce::String& plural, juce::String& error)
{
    // The returned pointer leads into the array held by the argument, so it may be used only while
    // that argument lives unchanged. A value that is not a list gives null and is reported like an
    // empty one.
    const auto* entries = list.getArray();
    if (entries == nullptr || entries->isEmpty())
    {
        error = "no " + plural + " given";
        return nullptr;
    }
    if (entries->size() > maximum)
    {
        error = "too many " + plural + " (maximum " + juce::String (maximum) + " per command)";
        return nullptr;
    }
    return entries;
}

/** An entry of a normalised list, which also widens the list's bar range. */
juce::DynamicObject* addEntry (juce::Array<juce::var>& list, int bar, int position, int& fromBar, int& toBar)
{
    // The list takes a counted reference to the new object, so the returned pointer stays usable
    // for adding further properties while the list holds the entry.
    auto* entry = new juce::DynamicObject();
    entry->setProperty ("bar", bar);
    entry->setProperty ("pos", position);
    list.add (entry);
    // The first entry sets both ends, since the callers start them at 0 and a plain minimum would
    // stay there. Bars 5, 3, 8 give 5 to 5, then 3 to 5, then 3 to 8.
    fromBar = list.size() == 1 ? bar : std::min (fromBar, bar);
    toBar = list.size() == 1 ? bar : std::max (toBar, bar);
    return entry;
}

juce::String syllableText (const juce::var& value)
{
    // Word ends are told by endOfWord; the host draws the hyphens itself.
    auto text = cleanText (value.toString());
    // The trim after each cut uncovers a hyphen that stood before a blank: "Hap- -" becomes "Hap-"
    // and then "Hap". A text of hyphens alone ends up empty, which validateLyrics refuses.
    while (text.endsWithChar ('-'))
        text = text.dropLastCharacters (1).trimEnd();
    return text;
}

// Any bad syllable rejects the whole command, and the output then gets none of the syllables.
void validateLyrics (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int staff = 0;
    if (! readStaffNum (args, "staffNum", context, staff, error))
        return;
    // A voice that cannot be read as an integer is not an error: it passes this test and is stored
    // as voice 1 below. A readable one must lie in 1 to 4.
    const auto voice = readInt (args["voice"]);
    if (voice && (*voice < 1 || *voice > 4))
    {
        error = "voice must be between 1 and 4";
        return;
    }
    const auto* entries = readEntries (args["syllables"], maxSyllables, "syllables", error);
    if (entries == nullptr)
        return;
    juce::Array<juce::var> syllables;
    int fromBar = 0, toBar = 0;
    for (int i = 0; i < entries->size(); ++i)
    {
        const auto& entry = entries->getReference (i);
        // The prefix counts from 1, so the third entry is reported as "syllable 3: ".
        const auto prefix = "syllable " + juce::String (i + 1) + ": ";
        int bar = 0, position = 0;
        if (! checkEventPosition (args, entry, context, prefix, bar, position, error))
            return;
        const auto text = syllableText (entry["text"]);
        if (text.isEmpty() || text.length() > maxSyllableLength)
        {
            error = prefix + "text must have 1 to " + juce::String (maxSyllableLength) + " characters";
            return;
        }
        // A missing duration counts as one quarter note. Zero, negative and very small lengths are
        // raised to one tick, so a stored duration is at least 1.
        const auto duration = std::max (1.0, quartersToTicks (readNumber (entry["duration"]).value_or (1.0)));
        auto* syllable = addEntry (syllables, bar, position, fromBar, toBar);
        // The host refuses a syllable longer than its bar; the cap only keeps a wild length a whole number.
        syllable->setProperty ("dur", static_cast<int> (std::min (duration, 1.0e9)));
        syllable->setProperty ("text", text);
        // Without the flag a syllable ends its word, so a list of whole words needs no flags and
        // gets no hyphens between them.
        syllable->setProperty ("endOfWord", entry["endOfWord"].isVoid() || (bool) entry["endOfWord"]);
    }
    // The staff, voice and bar range are stored once for the whole list, while each syllable keeps
    // its own bar and position.
    out.setProperty ("staffNum", staff);
    out.setProperty ("voice", voice.value_or (1));
    out.setProperty ("syllables", syllables);
    out.setProperty ("fromBar", fromBar);
    out.setProperty ("toBar", toBar);
}

/** The staff the model named, or the top staff of a selected passage. */
bool chordStaff (const juce::var& args, const juce::var& context, int& staff, juce::String& error)
{
    // A named staff settles the matter: if it fails the check, the error stands and the selection
    // is not tried instead.
    if (! args["staffNum"].isVoid())
        return readStaffNum (args, "staffNum", context, staff, error);
    // The empty var stands for "no staves named", which leaves the choice to the selection in the
    // context.
    juce::Array<int> selected;
    if (! resolveStaffNums (juce::var(), context, selected, error))
        return false;
    // 0 means that no staff has been found yet. The selection need not be in order: 4, 2, 3 gives
    // 4 and then 2. Numbers below 1 are passed over, so a selection holding only those ends in the
    // error below.
    staff = 0;
    for (auto n : selected)
        if (n > 0 && (staff == 0 || n < staff))
            staff = n;
    if (staff == 0)
        error = "no staff given and no staff is selected";
    return staff > 0;
}

// Works like validateLyrics, but the staff may come from the selection. The display form is
// checked last, so a bad chord is reported before a bad display.
void validateChordSymbols (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int staff = 0;
    if (! chordStaff (args, context, staff, error))
        return;
    const auto* entries = readEntries (args["chords"], maxChords, "chords", error);
    if (entries == nullptr)
        return;
    juce::Array<juce::var> chords;
    int fromBar = 0, toBar = 0;
    for (int i = 0; i < entries->size(); ++i)
    {
        const auto& entry = entries->getReference (i);
        const auto prefix = "chord " + juce::String (i + 1) + ": ";
        int bar = 0, position = 0;
        if (! checkEventPosition (args, entry, context, prefix, bar, position, error))
            return;
        // A backslash starts one of the host's formatting codes, as in every other text we write.
        const auto name = cleanText (entry["name"].toString());
        // The message tells the model how to go on, because it is the model that has to send the
        // command again with a name in it.
        if (name.isEmpty() || name.length() > maxChordNameLength)
        {
            error = prefix + "give a chord name of 1 to " + juce::String (maxChordNameLength)
                    + " characters; never leave it empty or ask the user: read the selected staves with getNotes and name the harmony";
            return;
        }
        addEntry (chords, bar, position, fromBar, toBar)->setProperty ("name", name);
    }
    // There is no default: a missing display reads as an empty text and is refused. The comparison
    // minds upper and lower case, so "both" passes and "Both" does not.
    const auto display = args["display"].toString();
    if (! chordSymbolForms().contains (display))
    {
        error = "unknown display " + quoted (display);
        return;
    }
    out.setProperty ("staffNum", staff);
    out.setProperty ("display", display);
    out.setProperty ("chords", chords);
    out.setProperty ("fromBar", fromBar);
    out.setProperty ("toBar", toBar);
}

// Expects the normalised command, since fromBar and toBar are not among the model's parameters.
// The forms "instrument" and "text" add nothing to the line; the two forms with diagrams are
// spelled out so that the user sees them before confirming.
juce::String describeChordSymbols (const juce::var& command, const juce::var& context)
{
    juce::StringArray names;
    if (auto* chords = command["chords"].getArray())
        for (auto& chord : *chords)
            names.add (chord["name"].toString());
    auto text = "Add chord symbols " + names.joinIntoString (", ") + " on " + staffLabel (context, intField (command, "staffNum"))
                + " (" + barRangeText (context, intField (command, "fromBar"), intField (command, "toBar")) + ")";
    const auto display = command["display"].toString();
    if (display == "both")
        return text + ", with chord diagrams";
    if (display == "diagram")
        return text + ", as chord diagrams only";
    return text;
}
} // namespace

// The parameter's enum and the validator both use this one list, so a form added here is offered
// and accepted together. describeChordSymbols compares the texts by itself and has to be kept in
// step.
const juce::StringArray& chordSymbolForms()
{
    static const juce::StringArray forms { "instrument", "text", "diagram", "both" };
    return forms;
}

// On failure the error is set and the position is left alone, but the bar may already have been
// written, so callers should use neither.
bool checkEventPosition (const juce::var& args, const juce::var& entry, const juce::var& context, const juce::String& prefix,
                         int& bar, int& position, juce::String& error)
{
    if (! barFromValue (args, entry["bar"], context, bar, error))
    {
        error = prefix + error;
        return false;
    }
    // This test comes before barLengthOf, so a length is asked for only when the bar number lies
    // within the score.
    if (bar < 1 || bar > barCountOf (context))
    {
        error = prefix + "bar " + valueText (entry["bar"]) + " is out of range";
        return false;
    }
    // A missing position means the start of the bar. The end is exclusive, because that point is
    // already the start of the next bar: in a bar of four quarters, 3.5 passes and 4 is refused.
    const auto ticks = quartersToTicks (readNumber (entry["position"]).value_or (0.0));
    if (ticks < 0 || ticks >= barLengthOf (context, bar))
    {
        error = prefix + "position is outside bar " + valueText (entry["bar"]);
        return false;
    }
    // The range test above has ruled out negative values and those beyond the bar, so the
    // conversion to a whole number works on a small value.
    position = static_cast<int> (ticks);
    return true;
}

// The flags keep their defaults, so the command counts as a score change, is not local and does
// not force a confirmation.
CommandSpec addLyrics()
{
    CommandSpec spec;
    spec.name = "addLyrics";
    spec.description = "Add lyrics under the notes of one staff, one syllable per note.";
    spec.guide = guideText ({ "- addLyrics: call getNotes on the melody first, then one syllable per note: \"Hap-py birth-day\" ->",
                              "\"Hap\" (endOfWord false), \"py\" (true), \"birth\" (false), \"day\" (true)." });
    spec.params = { intParam ("staffNum", "Staff of the melody.", false), intParam ("voice", "Voice of the melody (normally 1).", false),
                    objectListParam ("syllables", "One entry per sung note, in time order.",
                                     { intParam ("bar", "Bar of the note.", false),
                                       numberParam ("position", "Start of the note in quarter notes from the start of the bar."),
                                       numberParam ("duration", "Length of the note in quarter notes."),
                                       stringParam ("text", "The syllable, without hyphens."),
                                       boolParam ("endOfWord", "false for every syllable of a word except the last (Sibelius adds the hyphens).") }) };
    spec.validate = withoutBatch (validateLyrics);
    // Counts the syllables instead of listing them, since there may be up to 500 in one command.
    spec.describe = [] (const juce::var& command, const juce::var& context)
    {
        return "Add " + juce::String (command["syllables"].size()) + " lyric syllable(s) on "
               + staffLabel (context, intField (command, "staffNum")) + " ("
               + barRangeText (context, intField (command, "fromBar"), intField (command, "toBar")) + ")";
    };
    return spec;
}

CommandSpec addChordSymbols()
{
    CommandSpec spec;
    spec.name = "addChordSymbols";
    spec.description = "Add chord symbols (optionally with guitar chord diagrams) above a staff, from chord names.";
    spec.guide = guideText ({
        "- addChordSymbols: \"C at bar 1, G/B at bar 2\" -> {staffNum: null, display: \"instrument\", chords: [{bar: 1,",
        "position: 0, name: \"C\"}, {bar: 2, position: 0, name: \"G/B\"}]}. \"guitar chords\", \"chord frames\", \"fret diagrams\" and",
        "\"chord diagrams\" all mean addChordSymbols on the existing staves, never addInstrument: display \"diagram\" for frames",
        "or diagrams only, \"both\" for names and diagrams.",
        "With a selection, the chords always come from the selected staves and go on the top selected staff (staffNum",
        "null), even when the score has a guitar or another chord instrument. Never ask the user for chord names: read the",
        "selected staves with getNotes and name the harmony yourself (G B D = \"G\", F# A C# E = \"F#m7\", a bass note that is",
        "not the root = slash chord, for example \"D/F#\"; a single melody line implies the chord its notes outline). Add a",
        "chord at every harmony change, usually every beat where the notes change, not one per bar." });
    // staffNum is nullable here, unlike in addLyrics, because chordStaff can fall back on the
    // selection.
    spec.params = { intParam ("staffNum", "Staff that gets the chord symbols. null = the top selected staff.", true),
                    enumParam ("display", chordSymbolForms(),
                               "instrument = as the staff's instrument usually shows them; text = chord names only; diagram = chord "
                               "diagrams only; both = names and diagrams."),
                    objectListParam ("chords", "Chords in time order.",
                                     { intParam ("bar", "Bar of the chord.", false),
                                       numberParam ("position", "Quarter notes from the start of the bar."),
                                       stringParam ("name", "Chord name as typed in Sibelius: C, Am7, Gmaj7, D/F#, Bbsus4, F#m7b5.") }) };
    // The check is the same whatever stands earlier in the batch, so withoutBatch leaves the
    // accepted commands out.
    spec.validate = withoutBatch (validateChordSymbols);
    spec.describe = describeChordSymbols;
    return spec;
}
} // namespace nvk
