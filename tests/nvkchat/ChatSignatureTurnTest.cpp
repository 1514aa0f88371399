// A key, meter and clef change asked for in one sentence: the model's call passes the service's
// strict schema check, the batch is proposed line by line and, confirmed, lands on the score.
#include "ChatTurnHost.h"

namespace nvk::test
{
class ChatSignatureTurns : public ChatTurnHost
{
};

// Goes through proposal, confirmation and written score in one turn, so a fault in how the three
// commands share a batch shows up at the stage where it arises.
TEST_F (ChatSignatureTurns, AKeyAMeterAndAClefAreProposedAndWrittenInOneBatch)
{
    const juce::String request = "from bar 3: E minor, 6/8 and a bass clef";
    script (object ({ { request, juce::Array<juce::var> { executeStep ("call_signatures", "Key, meter and clef from bar 3",
        "[{'type': 'setKeySignature', 'barNumbering': 'printed', 'bar': 3, 'tonic': 'E', 'mode': 'minor', 'removeLaterChanges': true}, "
        "{'type': 'setTimeSignature', 'barNumbering': 'printed', 'bar': 3, 'numerator': 6, 'denominator': 8, 'rewriteMusic': true}, "
        "{'type': 'addClef', 'barNumbering': 'printed', 'staffNums': [1], 'bar': 3, 'position': null, 'clef': 'bass'}]") } } }));
    say (request);
    // The lines follow the order of the commands in the batch. 'removeLaterChanges' shows as the
    // remark in brackets, and staff number 1 is given by its name, Flute.
    EXPECT_EQ (lastMessage(), "proposal: Key, meter and clef from bar 3\n"
                              "- Set the key to E minor from bar 3 to the end (later key changes removed)\n"
                              "- Change the time signature to 6/8 at bar 3\n"
                              "- Add a bass clef on Flute at bar 3\n"
                              "Press Execute to apply, or Cancel.");
    say ("OK.");
    EXPECT_EQ (lastMessage(), "assistant: Changed the key to E minor from bar 3 to the end.\n"
                              "Changed the time signature to 6/8 at bar 3.\n"
                              "Added a bass clef on 1 staff/staves at bar 3.");
    // Collects "bar:type" from the system list first and then from the first staff, and the order
    // of the expected string depends on that. Bar rests are skipped because they would fill the
    // list.
    juce::StringArray placed;
    const auto score = dump();
    for (auto* list : { score["system"].getArray(), score["staves"][0]["objects"].getArray() })
        for (auto& o : *list)
            if (o["type"] != "BarRest")
                placed.add (o["bar"].toString() + ":" + o["type"].toString());
    EXPECT_EQ (placed.joinIntoString (" "), "2:SpecialBarline 3:KeySignature 3:TimeSignature 3:Clef");
    // Lengths count 256 to a quarter note: a 4/4 bar is 4 x 256 = 1024, a 6/8 bar is six eighths
    // of 128 = 768. Bars 1 and 2 keep their length.
    EXPECT_EQ (juce::JSON::toString (score["bars"], true), "[1024, 1024, 768, 768, 768]");
    EXPECT_EQ (service.violations(), juce::StringArray());
}
} // namespace nvk::test
