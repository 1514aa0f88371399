/*
 * Defines the commands that tie notes, clear notes and draw slide lines over a passage of staves
 * and bars. Each specification pairs a validator, which resolves the arguments against the context
 * and writes the finished fields to the outgoing command, with a describer, which later turns
 * those same fields into a sentence. Field names therefore have to agree between the two. A
 * validator reports failure through the error text.
 */
#include "products/nvk/commands/LineCommands.h"

#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/ScoreTexts.h"

namespace nvk
{
namespace
{
// These texts describe what readPassage falls back on, so setTies and setSlides share them;
// clearNotes words its own staff and first bar texts because its staff fallback differs.
const juce::String staffParamText = "Staves. Empty = the selected staves.";
const juce::String wholeScoreFromBarText = "First bar. null = the selected bars, or the whole score when nothing is selected.";
const juce::String toBarText = "Last bar, inclusive. null = only fromBar.";

/** The bars and the listed (or selected) staves, written to the command; false with the error set. */
bool readPassage (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int from = 0, to = 0;
    juce::Array<int> staves;
    // Bars are resolved first, and staves only if that succeeded. Nothing is written to the
    // command unless both succeed.
    if (! resolveBarRangeOrSelection (args, context, from, to, error) || ! resolveStaffNums (args, context, staves, error))
        return false;
    out.setProperty ("staffNums", intArray (staves));
    out.setProperty ("fromBar", from);
    out.setProperty ("toBar", to);
    return true;
}

// Reads the resolved fields, not the raw arguments, so the text names the actual bars even when
// the request left them null. It starts with a space because callers append it to a phrase.
juce::String passageText (const juce::var& command, const juce::var& context)
{
    return " on " + staffListText (context, command["staffNums"], "the selected staves") + " ("
           + barRangeText (context, intField (command, "fromBar"), intField (command, "toBar")) + ")";
}

/** The voice to clear: 0 (every voice) for null; false when it is not a whole number from 0 to 4. */
bool readClearedVoice (const juce::var& value, int& voice)
{
    voice = 0;
    if (value.isVoid() || value.isUndefined())
        return true;
    // Text is turned down before readInt is asked, so "2" in quotes is refused while the number 2
    // is accepted.
    const auto n = value.isString() ? std::nullopt : readInt (value);
    if (! n || *n < 0 || *n > 4)
        return false;
    voice = *n;
    return true;
}

void validateClearNotes (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    int from = 0, to = 0, voice = 0;
    juce::Array<int> staves;
    // Staves go through checkStaffExists here instead of readPassage, so that an empty list can be
    // given this command's own fallback below.
    if (! resolveBarRangeOrSelection (args, context, from, to, error) || ! checkStaffExists (args, context, staves, error))
        return;
    // An empty list means the selected staves or, without a selection, all of them.
    if (staves.isEmpty())
        staves = selectedOrAllStaffNums (context);
    if (! readClearedVoice (args["voice"], voice))
    {
        error = "voice must be 1 to 4, or null";
        return;
    }
    // Written only after every check has passed, so a refused request leaves the command without
    // these fields.
    out.setProperty ("staffNums", intArray (staves));
    out.setProperty ("fromBar", from);
    out.setProperty ("toBar", to);
    out.setProperty ("voice", voice);
}

void validateSetSlides (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    if (! readPassage (args, context, out, error))
        return;
    const auto style = args["style"].toString();
    // The comparison is case-sensitive: "Glissando" is refused. Testing against slideKinds keeps
    // this check in step with the values offered by the parameter.
    if (! slideKinds().contains (style))
    {
        error = "unknown style " + quoted (style);
        return;
    }
    out.setProperty ("style", style);
    // For "none" the identifier is empty, so "style" is the field that tells a removal from an
    // addition; describeSetSlides relies on it too.
    out.setProperty ("styleId", slideStyleId (style));
}

juce::String describeSetSlides (const juce::var& command, const juce::var& context)
{
    const auto style = command["style"].toString();
    // Both glissando kinds are described with the same word; the straight or wavy form shows only
    // in the command's fields.
    const auto what = style == "none" ? juce::String ("Remove portamento/glissando lines")
                                      : "Add " + juce::String (style == "portamento" ? "portamento" : "glissando") + " lines";
    return what + passageText (command, context);
}
} // namespace

// The single list of accepted styles, used for the parameter's values and for validation. A new
// drawable kind also needs a branch in slideStyleId, or it would get an empty identifier.
const juce::StringArray& slideKinds()
{
    static const juce::StringArray kinds { "portamento", "glissando", "glissandoWavy", "none" };
    return kinds;
}

// Gives an empty text for "none" and for any kind it does not recognise.
juce::String slideStyleId (const juce::String& kind)
{
    if (kind == "portamento")
        return "line.staff.port.straight";
    if (kind == "glissando")
        return "line.staff.gliss.straight";
    if (kind == "glissandoWavy")
        return "line.staff.gliss.wavy";
    return {};
}

CommandSpec setTies()
{
    auto spec = makeCommandSpec ("setTies", "Add or remove ties on the notes of staves in a range of bars.",
                                 { "- setTies: \"remove the ties in bars 5-8\" -> {staffNums: [], fromBar: 5, toBar: 8, tied: false}. Use it",
                                   "for adding or removing ties, never runSibeliusCommand \"tie\"." },
                                 { intListParam ("staffNums", staffParamText), intParam ("fromBar", wholeScoreFromBarText, true),
                                   intParam ("toBar", toBarText, true),
                                   boolParam ("tied", "true = tie every note to the next note (the last note of the range stays untied); "
                                                      "false = remove the ties.") });
    // Takes the full validator signature directly but ignores the accepted commands; the other two
    // commands use withoutBatch to adapt validators that lack that parameter.
    spec.validate = [] (const juce::var& args, const juce::var& context, const AcceptedCommands&, juce::DynamicObject& out,
                        juce::String& error)
    {
        // "tied" is added only when the passage was resolved. A missing value converts to false,
        // which means removing ties.
        if (readPassage (args, context, out, error))
            out.setProperty ("tied", (bool) args["tied"]);
    };
    spec.describe = [] (const juce::var& command, const juce::var& context)
    { return ((bool) command["tied"] ? "Tie the notes" : "Remove the ties") + passageText (command, context); };
    return spec;
}

CommandSpec clearNotes()
{
    auto spec = makeCommandSpec ("clearNotes", "Remove the notes, chords and rests of staves in a range of bars (the bars stay, empty).",
                                 { "- clearNotes: \"remove/delete/clear the notes in bars 1-2\" -> {staffNums: [], fromBar: 1, toBar: 2,",
                                   "voice: null}. Never use writeNotes to remove notes, and never deleteBars (that removes the bars)." },
                                 { intListParam ("staffNums", "Staves. Empty = the selected staves, or every staff when nothing is selected."),
                                   intParam ("fromBar", "First bar. null = the selected bars.", true), intParam ("toBar", toBarText, true),
                                   intParam ("voice", "Only this voice, 1 to 4. null = all voices.", true) });
    spec.validate = withoutBatch (validateClearNotes);
    spec.describe = [] (const juce::var& command, const juce::var& context)
    {
        const auto voice = intField (command, "voice");
        // Voice 0 stands for all voices and is left out of the sentence; voice 2 gives "Clear the
        // notes in voice 2 on ...".
        return "Clear the notes" + (voice > 0 ? " in voice " + juce::String (voice) : juce::String()) + passageText (command, context);
    };
    return spec;
}

CommandSpec setSlides()
{
    auto spec = makeCommandSpec ("setSlides", "Add portamento or glissando lines from each note to the next, or remove them.",
                                 { "- setSlides: \"portamento on the selection\" -> {staffNums: [], fromBar: null, toBar: null,",
                                   "style: \"portamento\"}; \"glissando between the notes of bar 3\" -> style \"glissando\". Never add them as text." },
                                 { intListParam ("staffNums", staffParamText), intParam ("fromBar", wholeScoreFromBarText, true),
                                   intParam ("toBar", toBarText, true),
                                   enumParam ("style", slideKinds(), "portamento, glissando (straight), glissandoWavy, or none to remove them.") });
    spec.validate = withoutBatch (validateSetSlides);
    spec.describe = describeSetSlides;
    return spec;
}
} // namespace nvk
