// A new instrument asked for as "a new staff" next to another one: the model searches the type,
// the kit proposes the placed instrument, and Execute has the host create and move it.
#include "ChatTurnHost.h"
#include "NvkInstrumentScores.h"

namespace nvk::test
{
namespace
{
const juce::String oboeRequest = "add a new staff with an oboe below the trumpet";
} // namespace

class ChatInstrumentTurns : public ChatTurnHost
{
};

TEST_F (ChatInstrumentTurns, AnOboeAskedAsANewStaffIsAddedBelowTheTrumpet)
{
    openScore (instrumentScore (4, { flute, trumpet, pianoStaff (3), pianoStaff (3) }));
    script (object ({ { oboeRequest, juce::Array<juce::var> {
        toolStep ("call_search", "searchInstrumentTypes", "{'query': 'oboe'}"),
        expectingTool (executeStep ("call_add", "Add an oboe below the trumpet",
                                    "[{'type': 'addInstrument', 'styleId': 'instrument.wind.oboe', 'where': 'below', 'otherStaffNum': 2}]"),
                       "instrument.wind.oboe") } } }));
    say (oboeRequest);
    EXPECT_EQ (chat(), juce::StringArray ("user: " + oboeRequest,
                                          "proposal: This will:\n- Add Oboe below Trumpet\nPress Execute to apply, or Cancel."));
    ASSERT_TRUE (state.isAwaitingConfirmation());
    EXPECT_EQ (staffNamesOf (dump()), "Flute | Trumpet | Piano | Piano");

    controller->confirmProposal();
    settle();
    EXPECT_EQ (lastMessage(), "assistant: Added Oboe below Trumpet (staff 3).\nAdded Oboe.");
    EXPECT_EQ (staffNamesOf (dump()), "Flute | Trumpet | Oboe | Piano | Piano");
    EXPECT_EQ (logRecords().getLast()["event"].toString(), "executed");
    EXPECT_EQ (service.violations(), juce::StringArray());
}
} // namespace nvk::test
