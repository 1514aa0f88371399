// A request about the selected bars that needs the music first: the model reads the selected
// notes, names the harmony, and the chord symbols reach the score once the user confirms.
#include "ChatTurnHost.h"
#include "JsonShape.h"

namespace nvk::test
{
namespace
{
juce::String duetNote (int bar, int position, int duration, int pitch)
{
    return "{'bar': " + juce::String (bar) + ", 'type': 'NoteRest', 'position': " + juce::String (position) + ", 'duration': "
           + juce::String (duration) + ", 'notes': [{'pitch': " + juce::String (pitch) + "}]}";
}

/** Violin and cello over three bars, bars 1-2 of both selected: C major, then G and C major. */
juce::var selectedDuet()
{
    auto score = plainScore (3, { "Violin", "Cello" });
    const juce::StringArray parts[] = { { duetNote (1, 0, 1024, 76), duetNote (2, 0, 512, 74), duetNote (2, 512, 512, 76), duetNote (3, 0, 1024, 77) },
                                        { duetNote (1, 0, 1024, 48), duetNote (2, 0, 512, 43), duetNote (2, 512, 512, 48), duetNote (3, 0, 1024, 50) } };
    for (int staff = 0; staff < 2; ++staff)
        score["staves"][staff].getDynamicObject()->setProperty ("objects", json ("[" + parts[staff].joinIntoString (", ") + "]"));
    score.getDynamicObject()->setProperty ("selection", json ("{'staves': [1, 2], 'firstBar': 1, 'lastBar': 2}"));
    return score;
}
} // namespace

class ChatChordFrames : public ChatTurnHost
{
protected:
    /** "bar@position:name" of every chord symbol on a staff, from the score dump. */
    juce::String chordSymbolsOn (int staff) const
    {
        juce::StringArray found;
        const auto score = dump();
        for (auto& o : ov::test::elementsOf (ov::test::elementAt (score["staves"], staff - 1)["objects"]))
            if (o["type"] == "GuitarFrame")
                found.add (o["bar"].toString() + "@" + o["position"].toString() + ":" + o["name"].toString());
        return found.joinIntoString (" ");
    }
};

TEST_F (ChatChordFrames, FramesForTheSelectedBarsReadTheNotesThenAddTheChordSymbols)
{
    openScore (selectedDuet());
    const juce::String request = "add guitar chord frames to these bars";
    script (object ({ { request, juce::Array<juce::var> {
        toolStep ("call_notes", "getNotes", "{'staffNums': [], 'barNumbering': 'printed', 'fromBar': null, 'toBar': null}"),
        expectingTool (executeStep ("call_chords", "Add chord frames",
                                    "[{'type': 'addChordSymbols', 'barNumbering': 'printed', 'staffNum': null, 'display': 'diagram', "
                                    "'chords': [{'bar': 1, 'position': 0, 'name': 'C'}, {'bar': 2, 'position': 0, 'name': 'G'}, "
                                    "{'bar': 2, 'position': 2, 'name': 'C'}]}]"),
                       "\"2|2|2|v1|") } } }));
    say (request);
    EXPECT_EQ (lastMessage(), "proposal: Add chord frames\n- Add chord symbols C, G, C on Violin (bars 1-2), as chord diagrams only\n"
                              "Press Execute to apply, or Cancel.");
    EXPECT_EQ (chordSymbolsOn (1), "");

    say ("OK.");
    EXPECT_EQ (lastMessage(), "assistant: Added 3 chord symbol(s) on Violin.");
    EXPECT_EQ (chordSymbolsOn (1), "1@0:C 2@0:G 2@512:C");
    EXPECT_EQ (chordSymbolsOn (2), "");
    EXPECT_EQ (service.violations(), juce::StringArray());

    // The model saw the selection, and the read covered it only: both staves, bars 1-2.
    const auto bodies = chatBodies();
    ASSERT_EQ (bodies.size(), 2);
    EXPECT_TRUE (lastContent (bodies[0]).contains ("\"isPassage\":true")) << lastContent (bodies[0]);
    const auto read = lastContent (bodies[1]);
    EXPECT_TRUE (read.contains ("\"instrument\":\"Cello\"")) << read;
    EXPECT_FALSE (read.contains ("\"3|")) << read;
    const auto turn = logRecords()[0];
    EXPECT_EQ (turn["readSteps"].size(), 1);
}
} // namespace nvk::test
