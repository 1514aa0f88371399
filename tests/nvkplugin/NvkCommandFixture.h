#pragma once

#include "JsonShape.h"
#include "NvkPluginHost.h"

#include "products/nvk/ActionExecuteCommands.h"
#include "products/nvk/ActionGetScoreContext.h"
#include "products/nvk/commands/BatchValidation.h"
#include "products/nvk/commands/ScoreContext.h"

namespace nvk::test
{
inline const juce::StringArray fourWinds { "Flute", "Oboe", "Clarinet", "Bassoon" };

inline juce::String noteJson (int bar, int pitch, int diatonic, int voice = 1)
{
    return "{'bar': " + juce::String (bar) + ", 'type': 'NoteRest', 'position': 0, 'duration': 256, 'voice': " + juce::String (voice)
           + ", 'notes': [{'pitch': " + juce::String (pitch) + ", 'diatonicPitch': " + juce::String (diatonic) + "}]}";
}

/** A plain score whose staves hold the given objects, with the given system objects. */
inline juce::var scoreWith (int barCount, const juce::StringArray& staves, const juce::StringArray& objectsPerStaff, const juce::String& system = "")
{
    auto score = plainScore (barCount, staves);
    for (int i = 0; i < objectsPerStaff.size(); ++i)
        score["staves"][i].getDynamicObject()->setProperty ("objects", json ("[" + objectsPerStaff[i] + "]"));
    score.getDynamicObject()->setProperty ("system", json ("[" + system + "]"));
    return score;
}

struct Case
{
    const char* commands;
    const char* expected; // the description lines, or the batch's error
};

/** The kit's checks and descriptions against a context the stand-in built, and batches the kit
    validated and sent over the socket for the host to run. */
class NvkCommands : public NvkPluginHost
{
protected:
    /** Opens the score and reads its context through the kit, as a turn starts. */
    void open (const juce::var& score)
    {
        openScore (score);
        refreshContext();
    }

    void refreshContext()
    {
        nvk::ActionGetScoreContext action;
        context = request (action);
        nvk::labelContext (context);
    }

    /** The description lines of a valid batch, or its error. */
    juce::String outcome (const juce::String& commands) const
    {
        const auto batch = nvk::validateCommandBatch (json (commands), context);
        if (! batch.ok)
            return batch.error;
        juce::StringArray lines;
        for (auto& command : batch.commands)
            lines.add (nvk::describeCommand (command, context));
        return lines.joinIntoString ("; ");
    }

    void checkTable (std::initializer_list<Case> cases) const
    {
        for (auto& c : cases)
            EXPECT_EQ (outcome (c.commands), juce::String (c.expected)) << c.commands;
    }

    /** Validates a batch in the kit and has the host run it; returns the reply's results (none, and
        a failure, when the reply holds no list of them: a result read past the end reads as void). */
    juce::Array<juce::var> run (const juce::String& commands)
    {
        const auto batch = nvk::validateCommandBatch (json (commands), context);
        EXPECT_TRUE (batch.ok) << batch.error;
        nvk::ActionExecuteCommands action;
        nvk::makeExecutePayload (action, batch.commands);
        const auto reply = request (action, action.args);
        context = reply["context"];
        nvk::labelContext (context);
        return ov::test::elementsOf (reply["results"]);
    }

    /** The summary of a one-command batch that succeeded. */
    juce::String runOne (const juce::String& command)
    {
        const auto result = run ("[" + command + "]")[0];
        EXPECT_TRUE ((bool) result["success"]) << result["error"].toString();
        return result["summary"].toString();
    }

    /** "bar:pitch" of every note of a staff, from the score dump, joined by blanks. */
    juce::String notesOn (int staff) const
    {
        juce::StringArray notes;
        const auto score = dump();
        for (auto& o : ov::test::elementsOf (ov::test::elementAt (score["staves"], staff - 1)["objects"]))
            if (o["type"] == "NoteRest")
                if (o["notes"].size() > 0)
                    notes.add (o["bar"].toString() + ":" + o["notes"][0]["pitch"].toString());
        return notes.joinIntoString (" ");
    }

    juce::String groups() const
    {
        juce::StringArray pairs;
        const auto score = dump();
        for (auto& g : ov::test::elementsOf (score["barlineGroups"]))
            pairs.add (g["top"].toString() + "-" + g["bottom"].toString());
        return pairs.joinIntoString (" ");
    }

    /** The score dump without the playback line, which moves with inserted bars but is no content. */
    juce::String scoreContent() const
    {
        auto score = dump();
        score.getDynamicObject()->removeProperty ("playback");
        return juce::JSON::toString (score);
    }

    /** The normalised command of a one-command batch. */
    juce::var normalised (const juce::String& command) const
    {
        const auto batch = nvk::validateCommandBatch (json ("[" + command + "]"), context);
        EXPECT_TRUE (batch.ok) << batch.error;
        return batch.ok ? batch.commands[0] : juce::var();
    }

    /** "bar@position:field" of every object of a type on a staff, from the score dump. */
    juce::String objectsOn (int staff, const juce::String& type, const juce::String& field) const
    {
        juce::StringArray found;
        const auto score = dump();
        for (auto& o : ov::test::elementsOf (ov::test::elementAt (score["staves"], staff - 1)["objects"]))
            if (o["type"] == type)
                found.add (o["bar"].toString() + "@" + o["position"].toString() + ":" + o[juce::Identifier (field)].toString());
        return found.joinIntoString (" ");
    }

    /** Every chord of a staff as "bar:pitch,pitch" from the score dump, lowest note first. */
    juce::String chordsOn (int staff) const
    {
        juce::StringArray chords;
        const auto score = dump();
        for (auto& o : ov::test::elementsOf (ov::test::elementAt (score["staves"], staff - 1)["objects"]))
            if (o["type"] == "NoteRest" && o["notes"].size() > 0)
            {
                juce::Array<int> pitches;
                for (auto& n : ov::test::elementsOf (o["notes"]))
                    pitches.add ((int) n["pitch"]);
                pitches.sort();
                juce::StringArray texts;
                for (auto p : pitches)
                    texts.add (juce::String (p));
                chords.add (o["bar"].toString() + ":" + texts.joinIntoString (","));
            }
        return chords.joinIntoString (" ");
    }

    /** The host's result of one normalised command sent as it stands, as a lost staff would leave it. */
    juce::var hostResult (const juce::String& command)
    {
        return ov::test::elementAt (execute (json ("[" + command + "]"))["results"], 0);
    }

    juce::var context;
};
} // namespace nvk::test
