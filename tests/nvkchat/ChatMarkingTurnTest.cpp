// Turns that mark up the score: a tempo text and a dynamic proposed, confirmed and written by the
// host, then the dynamic hidden again by a later turn.
#include "ChatTurnHost.h"
#include "JsonShape.h"

namespace nvk::test
{
// Runs two chat turns in a row on one score and checks the score dump after each confirmed batch.
// Each request is answered by a scripted command batch, and "OK." confirms the proposal it leads
// to. The second turn needs the dynamic that the first one wrote, so their order matters.
class ChatMarkingTurns : public ChatTurnHost
{
protected:
    /** "bar@position type styleId text hidden" of the texts of a staff (0 = the system staff). */
    juce::String textsOn (int staff) const
    {
        // Staff numbers count from 1 and the dump's array from 0, so staff 1 reads staves[0]; 0
        // picks the separate system list instead.
        juce::StringArray found;
        const auto score = dump();
        for (auto& o : ov::test::elementsOf (staff == 0 ? score["system"] : ov::test::elementAt (score["staves"], staff - 1)["objects"]))
            if (o["type"] == "Text" || o["type"] == "SystemTextItem")
                found.add (o["bar"].toString() + "@" + o["position"].toString() + " " + o["styleId"].toString() + " " + o["text"].toString()
                           + ((bool) o["hidden"] ? " hidden" : ""));
        return found.joinIntoString ("; ");
    }
};

TEST_F (ChatMarkingTurns, ATempoAndADynamicAreWrittenAndTheDynamicHiddenLater)
{
    const auto markRequest = juce::String ("Allegro at the start and mf in the flute at bar 2, beat 3");
    const auto hideRequest = juce::String ("hide the dynamics in bar 2");
    // Beat 3 goes in as position 2, since the command counts beats from zero. The null position of
    // the tempo text ends up as position 0, the start of the bar.
    script (object ({ { markRequest, juce::Array<juce::var> { executeStep ("call_mark_1", "Allegro and mf",
                          "[{'type': 'addText', 'barNumbering': 'printed', 'kind': 'tempo', 'text': 'Allegro', 'staffNums': [1], 'bar': 1, "
                          "'position': null}, {'type': 'addDynamic', 'barNumbering': 'printed', 'staffNums': [1], 'bar': 2, 'position': 2, "
                          "'dynamic': 'mf'}]") } },
                      { hideRequest, juce::Array<juce::var> { executeStep ("call_hide_1", "Hide the dynamics",
                          "[{'type': 'setHidden', 'barNumbering': 'printed', 'staffNums': [1], 'fromBar': 2, 'toBar': null, "
                          "'objectKinds': ['dynamics'], 'hidden': true}]") } } }));
    say (markRequest);
    say ("OK.");
    EXPECT_EQ (chat(), juce::StringArray ("user: " + markRequest,
                                          "proposal: Allegro and mf\n- Add tempo text \"Allegro\" at bar 1\n- Add mf on Flute at bar 2, "
                                          "beat 3\nPress Execute to apply, or Cancel.",
                                          "user: OK.", "assistant: Added \"Allegro\" at bar 1.\nAdded mf on 1 staff/staves at bar 2."));
    // The command names staff 1, yet the tempo text is expected on the system staff.
    EXPECT_EQ (textsOn (0), "1@0 text.system.tempo Allegro");
    // The dump counts 256 units to a beat here, so position 2 becomes 2 * 256 = 512.
    EXPECT_EQ (textsOn (1), "2@512 text.staff.expression \\ctext.character.musictext\\mf");

    say (hideRequest);
    say ("OK.");
    EXPECT_EQ (lastMessage(), "assistant: Hid 1 object(s) in bars 2-2.");
    // Hiding changes the flag alone: position, style and text must match the earlier check. With
    // toBar null the batch covers just bar 2, hence "bars 2-2" in the reply.
    EXPECT_EQ (textsOn (1), "2@512 text.staff.expression \\ctext.character.musictext\\mf hidden");
    EXPECT_EQ (service.violations(), juce::StringArray());
}
} // namespace nvk::test
