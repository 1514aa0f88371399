/*
 * Builds the specs for selecting a passage, running a built-in Sibelius command on a selection,
 * and recording feedback. A passage or command request is checked against the score context,
 * reduced to plain properties in out, and later described from those same properties. The table in
 * allowedHostCommands() drives the command spec: its ids form the enum the model chooses from, its
 * texts explain them, and validation looks the chosen id up in it again. A command that needs a
 * selection passes only if the score already has a passage selected or an earlier accepted command
 * makes a selection, so order within a batch matters.
 */
#include "products/nvk/commands/SelectionCommands.h"

#include "products/nvk/commands/AcceptedCommands.h"
#include "products/nvk/commands/ArgumentCheckers.h"
#include "products/nvk/commands/ScoreTexts.h"

namespace nvk
{
namespace
{
// Longer feedback is cut to this many characters, not refused.
constexpr int maxFeedbackLength = 1000;

// Compares ids exactly, including case. The pointer leads into the static table, so it stays valid
// after the call; nullptr means the id is not allowed.
const HostCommand* findHostCommand (const juce::String& id)
{
    for (auto& command : allowedHostCommands())
        if (id == command.id)
            return &command;
    return nullptr;
}

// Reduces the request to a bar range plus a top and bottom staff. Properties are written only
// after all checks pass, so an error leaves out untouched.
void validateSelectPassage (const juce::var& args, const juce::var& context, juce::DynamicObject& out, juce::String& error)
{
    const bool system = (bool) args["system"];
    int from = 0, to = 0;
    if (! resolveBarRange (args, context, false, from, to, error))
        return;
    // Both stay 0 for a system passage, where staffNums is ignored. Read them only when system is
    // false.
    int top = 0, bottom = 0;
    if (! system)
    {
        juce::Array<int> staves;
        if (! checkStaffExists (args, context, staves, error))
            return;
        // There is no fallback to the currently selected staves here: an empty list is an error
        // unless system is true.
        if (staves.isEmpty())
        {
            error = "give staffNums or set system true";
            return;
        }
        // isConsecutiveRun works on vars, so the ints are copied over first.
        juce::Array<juce::var> values;
        for (auto n : staves)
            values.add (n);
        // Only the two outer staves are stored, so a gap would silently add staves: 2 and 4 would
        // come out as 2 to 4, including 3. That is why the list must be adjacent.
        if (! isConsecutiveRun (values))
        {
            error = "staves must be adjacent; select a system passage or run the command once per group of adjacent staves";
            return;
        }
        // The staves may come in another order than top to bottom; sorting makes the first and
        // last entries the outer ones.
        staves.sort();
        top = staves.getFirst();
        bottom = staves.getLast();
    }
    out.setProperty ("fromBar", from);
    out.setProperty ("toBar", to);
    out.setProperty ("system", system);
    out.setProperty ("topStaff", top);
    out.setProperty ("bottomStaff", bottom);
}

// Unlike the other validators here, this one needs the batch: whether a command is acceptable can
// depend on the commands accepted before it.
void validateHostCommand (const juce::var& args, const juce::var& context, const AcceptedCommands& accepted,
                          juce::DynamicObject& out, juce::String& error)
{
    const auto id = args["commandId"].toString();
    const auto* command = findHostCommand (id);
    if (command == nullptr)
    {
        error = quoted (id) + " is not an allowed command";
        return;
    }
    // Either source of a selection is enough. With nothing selected, "lock_format" alone is
    // refused, but it passes after an accepted command that selects. A context without selection
    // data reads as false, so it counts as no passage.
    if (command->needsSelection && ! (bool) context["selection"]["isPassage"] && ! accepted.selectsFirst())
    {
        error = quoted (id) + " needs a selection; add selectPassage or selectObjects before it";
        return;
    }
    out.setProperty ("commandId", id);
    // The text is stored with the command so that describe can show it without another table
    // lookup.
    out.setProperty ("label", juce::String (command->text));
}

// Gives the model the meaning of each id in one string, such as "Command: flip = flip stems, ties
// or slurs of the selected notes; respell = ...". The "; " separator is the reason a row's text
// should not contain one itself.
juce::String commandIdDescription()
{
    juce::StringArray pieces;
    for (auto& command : allowedHostCommands())
        pieces.add (juce::String (command.id) + " = " + command.text);
    return "Command: " + pieces.joinIntoString ("; ") + ".";
}

// Uses the same table as findHostCommand, so an id offered in the enum is also one that validation
// accepts.
juce::StringArray commandIds()
{
    juce::StringArray ids;
    for (auto& command : allowedHostCommands())
        ids.add (command.id);
    return ids;
}
} // namespace

// Each row holds the id, the text and whether a selection is needed. The text has two readers: the
// model sees it in the parameter description, and it becomes the label shown when the command is
// described. Keep it lower case and without a final full stop, since both callers add their own
// punctuation or capital. The guide texts below name some ids, such as lock_format and
// filter_bottom_note, so renaming one means changing them as well.
const std::vector<HostCommand>& allowedHostCommands()
{
    // Built once on first use and never changed afterwards, which keeps the pointers returned by
    // findHostCommand valid.
    static const std::vector<HostCommand> commands {
        { "flip", "flip stems, ties or slurs of the selected notes", true },
        { "respell", "respell the selected notes enharmonically", true },
        { "staccato", "toggle staccato on the selected notes", true },
        { "tenuto", "toggle tenuto on the selected notes", true },
        { "accent", "toggle accent on the selected notes", true },
        { "marcato", "toggle marcato on the selected notes", true },
        { "tie", "add ties from the selected notes to the next notes (never use it to select or remove ties)", true },
        { "swap_voices_1_and_2", "swap voices 1 and 2", true },
        { "swap_voices_1_and_3", "swap voices 1 and 3", true },
        { "swap_voices_1_and_4", "swap voices 1 and 4", true },
        { "swap_voices_2_and_3", "swap voices 2 and 3", true },
        { "swap_voices_2_and_4", "swap voices 2 and 4", true },
        { "swap_voices_3_and_4", "swap voices 3 and 4", true },
        { "voice1", "move the selected notes into voice 1 (merges voices; skips tuplets)", true },
        { "voice2", "move the selected notes into voice 2", true },
        { "voice3", "move the selected notes into voice 3", true },
        { "voice4", "move the selected notes into voice 4", true },
        { "filter_top_note", "narrow the selection to the top note of each chord", true },
        { "filter_bottom_note", "narrow the selection to the bottom note of each chord", true },
        { "filter_voice1", "narrow the selection to voice 1", true },
        { "filter_voice2", "narrow the selection to voice 2", true },
        { "filter_voice3", "narrow the selection to voice 3", true },
        { "filter_voice4", "narrow the selection to voice 4", true },
        { "reset_position", "reset the position of the selected objects", true },
        { "reset_design", "reset the design (shape) of the selected objects", true },
        { "reset_note_spacing", "reset the note spacing of the selected bars", true },
        { "reset_beam_groups", "reset beaming to the time signature default", true },
        { "reset_stems_and_beam_positions", "reset stem and beam positions", true },
        { "reset_to_score_position", "in a part, reset objects to their score position", true },
        { "reset_to_score_design", "in a part, reset objects to their score design", true },
        { "reset_space_above_staff", "reset the space above the selected staves", true },
        { "reset_space_below_staff", "reset the space below the selected staves", true },
        { "optimize_staff_spacing", "optimize the staff spacing of the selected systems", true },
        { "lock_format", "lock the layout of the selected bars", true },
        { "unlock_format", "unlock the layout of the selected bars", true },
        { "make_into_system", "fit the selected bars onto one system", true },
        { "make_into_page", "fit the selected bars onto one page", true },
        { "split_system", "split the system at the selected barline", true },
        { "split_multirest", "split the selected multirest", true },
        { "hide_empty_staves", "hide the empty staves in the selected bars", true },
        { "show_in_all", "show the selected objects in the score and the parts", true },
        { "show_in_score", "show the selected objects only in the score", true },
        { "show_in_parts", "show the selected objects only in the parts", true },
        { "repeat_bar", "turn the selected bars into 1-bar repeat marks", true },
        { "repeat_2_bars", "turn the selected bars into 2-bar repeat marks", true },
        { "repeat_4_bars", "turn the selected bars into 4-bar repeat marks", true },
        { "cross_stave_move_up", "move the selected notes to the staff above (cross-staff)", true },
        { "cross_stave_move_down", "move the selected notes to the staff below (cross-staff)", true },
        { "cross_stave_reset", "move cross-staff notes back to their own staff", true },
    };
    return commands;
}

CommandSpec selectPassage()
{
    CommandSpec spec;
    spec.name = "selectPassage";
    spec.description = "Select a passage in the score (used before runSibeliusCommand).";
    spec.guide = guideText ({ "- selectPassage selects music; follow it with runSibeliusCommand. Layout commands (lock_format,",
                              "hide_empty_staves) usually want system true." });
    spec.params = { intListParam ("staffNums", "Adjacent staves to select. Ignored when system is true."),
                    intParam ("fromBar", "First bar.", false), intParam ("toBar", "Last bar, inclusive. null = only fromBar.", true),
                    boolParam ("system", "true = system selection of all staves, including system objects (tempo, rehearsal marks).") };
    // validateSelectPassage does not look at earlier commands, so withoutBatch adapts it to the
    // full callback signature.
    spec.validate = withoutBatch (validateSelectPassage);
    spec.describe = [] (const juce::var& command, const juce::var& context)
    {
        auto text = "Select " + barRangeText (context, intField (command, "fromBar"), intField (command, "toBar"));
        // Must come before the staff loop, because a system passage has 0 for both staves.
        if ((bool) command["system"])
            return text + " (all staves)";
        juce::Array<juce::var> staves;
        // Rebuilds the full list from the two outer staves, 3 and 5 giving 3, 4, 5, so that
        // staffListText can name a whole instrument instead of its separate staves. This is exact
        // because validation accepted only adjacent staves.
        for (int n = intField (command, "topStaff"); n <= intField (command, "bottomStaff"); ++n)
            staves.add (n);
        return text + " of " + staffListText (context, staves, "the selected staves");
    };
    return spec;
}

CommandSpec runSibeliusCommand()
{
    CommandSpec spec;
    spec.name = "runSibeliusCommand";
    spec.description = "Run a built-in Sibelius command on the current selection.";
    spec.guide = guideText ({ "- runSibeliusCommand runs one allowed built-in command (listed in the commandId description) on the",
                              "selection. Put selectPassage before it unless the user means the current selection.",
                              "\"lock the layout of bars 9-16\" -> selectPassage {staffNums: [], fromBar: 9, toBar: 16, system: true},",
                              "runSibeliusCommand {commandId: \"lock_format\"}. Voices: \"merge the voices in bars 1-4 of the piano\" -> selectPassage,",
                              "voice1; \"put the bottom notes of the chords in bars 1-2 in voice 2\" -> selectPassage, filter_bottom_note, voice2;",
                              "\"move voice 2 into voice 1\" -> selectPassage, filter_voice2, voice1. Ossias are addOssia, not a Sibelius command." });
    spec.params = { enumParam ("commandId", commandIds(), commandIdDescription()) };
    spec.usesBars = false;
    // Assigned directly, without withoutBatch, because this validator takes the accepted commands
    // itself.
    spec.validate = validateHostCommand;
    spec.describe = [] (const juce::var& command, const juce::var&)
    {
        auto label = command["label"].toString();
        // Capitalises only the first letter of the table text: "swap voices 1 and 2" is shown as
        // "Run Sibelius command: Swap voices 1 and 2".
        return "Run Sibelius command: " + label.substring (0, 1).toUpperCase() + label.substring (1);
    };
    return spec;
}

CommandSpec noteFeedback()
{
    CommandSpec spec;
    spec.name = "noteFeedback";
    spec.description = "Record a missing feature or an improvement for the developers (saved in the usage log).";
    spec.guide = guideText ({ "- noteFeedback: when the user reports something you cannot do or did wrong, or says \"note/write that",
                              "down for improvement\", call it with a short description. This is the only way to note anything; never claim to",
                              "have noted something without calling it. It goes with the work, never instead of it: when the same message also",
                              "asks for an edit, answers your question or corrects you, put the commands that redo the request correctly in the",
                              "same call. The text states what the user expected and what you did, in the user's terms; never excuses or",
                              "suggestions for the user." });
    spec.params = { stringParam ("text", "What the user expected and what the assistant did instead, in one or two sentences, with the user's example.") };
    spec.usesBars = false;
    // Feedback leaves the score alone, so it is marked as not changing it and as local.
    spec.changesScore = false;
    spec.local = true;
    spec.validate = [] (const juce::var& args, const juce::var&, const AcceptedCommands&, juce::DynamicObject& out,
                        juce::String& error)
    {
        // Trimming comes first, so a text of nothing but spaces counts as empty. The text does not
        // go through cleanText, so backslashes in the user's example are kept.
        const auto text = args["text"].toString().trim();
        if (text.isEmpty())
            error = "text is empty";
        else
            out.setProperty ("text", text.substring (0, maxFeedbackLength));
    };
    spec.describe = [] (const juce::var& command, const juce::var&) { return "Note for improvement: " + command["text"].toString(); };
    return spec;
}
} // namespace nvk
