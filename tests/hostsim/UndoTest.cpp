#include "ScoreModelHost.h"
#include "WsTestClient.h"

#include "hostsim/connect/ConnectServer.h"

#include <gtest/gtest.h>

using ov::test::jsonObject;

namespace
{
juce::var list (std::initializer_list<juce::var> items) { return juce::Array<juce::var> (items); }

/** The score-model host served on a free port, with one introduced client allowed Chunks. */
struct ServedScore
{
    ServedScore()
    {
        EXPECT_TRUE (fixtures.loadError.isEmpty() && fixtures.scoreError.isEmpty()) << fixtures.loadError << fixtures.scoreError;
        EXPECT_EQ (server.start (0), "");
        EXPECT_FALSE (client.connect (server.port()));
        client.request (jsonObject ({ { "message", "connect" }, { "clientName", "tests" }, { "handshakeVersion", "1.0" },
                                      { "plugins", list ({ "Chunks" }) } }));
    }

    juce::var invoke (const char* method)
    {
        return client.request (jsonObject ({ { "message", "invokePlugin" }, { "name", "Chunks" }, { "method", method }, { "args", list ({}) } }));
    }
    juce::var commands (std::initializer_list<juce::var> ids)
    {
        return client.request (jsonObject ({ { "message", "invokeCommands" }, { "commands", list (ids) } }));
    }
    juce::String dump() { return juce::JSON::toString (fixtures.host.dumpScore()); }

    ov::test::ScoreModelHost fixtures;
    hostsim::ConnectServer server { fixtures.host };
    ov::test::WsTestClient client;
};

TEST (Undo, OnePluginCallOfSeveralEditsIsOneStep)
{
    ServedScore s;
    const auto before = s.dump();
    ASSERT_TRUE (static_cast<bool> (s.invoke ("ManyEdits")["result"]));
    const auto after = s.dump();
    ASSERT_NE (after, before);

    EXPECT_TRUE (static_cast<bool> (s.commands ({ "undo" })["result"]));
    EXPECT_EQ (s.dump(), before);
    s.commands ({ "redo" });
    EXPECT_EQ (s.dump(), after);
    s.commands ({ "undo", "undo" }); // nothing older: the second undo changes nothing
    EXPECT_EQ (s.dump(), before);
}

TEST (Undo, ACommandBatchIsOneStepAndSelectingIsNoStep)
{
    ServedScore s;
    const auto before = s.dump();
    s.commands ({ "select_all", "staccato", "tie", "select_none" });
    const auto edited = s.dump();
    ASSERT_NE (edited, before);
    ASSERT_TRUE (edited.contains ("\"articulations\"")) << edited;

    s.commands ({ "undo" });
    EXPECT_EQ (s.dump(), before);
    s.commands ({ "redo" });
    EXPECT_EQ (s.dump(), edited);

    // Selecting is no edit: the undo in this batch takes back the earlier batch.
    s.commands ({ "select_none", "undo" });
    EXPECT_EQ (s.dump(), before);
    EXPECT_EQ (s.fixtures.host.commandLog(),
               juce::StringArray ({ "select_all", "staccato", "tie", "select_none", "undo", "redo", "select_none", "undo" }));
}

TEST (Undo, UndoInsideACallTakesBackItsLastOperationOnly)
{
    ServedScore s;
    const auto before = s.dump();
    auto reply = s.invoke ("EditThenUndoInside");
    EXPECT_EQ (reply["returnValue"].toString(),
               "NoteRest@0/256[48C] NoteRest@256/768 | truefalse | NoteRest@0/256[48C] NoteRest@256/256[50D] NoteRest@512/512 | true");
    s.commands ({ "undo" });
    EXPECT_EQ (s.dump(), before);
}

TEST (Undo, DrawingSwitchesAreOperationsThatChangeNoContent)
{
    // Switching drawing off and on between edits: an undo inside the call takes back the last
    // switch (nothing to see), and after a further edit that edit only.
    ServedScore s;
    const auto before = s.dump();
    auto reply = s.invoke ("EditsAroundDrawingOff");
    EXPECT_EQ (reply["returnValue"].toString(),
               "NoteRest@0/256[48C] NoteRest@256/768 | true | NoteRest@0/256[48C] NoteRest@256/768 | truefalse");
    const auto edited = s.dump();
    ASSERT_NE (edited, before);
    EXPECT_TRUE (static_cast<bool> (s.fixtures.host.dumpScore()["redraw"]));

    // Two calls are two steps, each taken back to the score as it was before it.
    ASSERT_TRUE (static_cast<bool> (s.invoke ("ManyEdits")["result"]));
    const auto twice = s.dump();
    ASSERT_NE (twice, edited);
    s.commands ({ "undo" });
    EXPECT_EQ (s.dump(), edited);
    s.commands ({ "undo" });
    EXPECT_EQ (s.dump(), before);
    s.commands ({ "redo", "redo" });
    EXPECT_EQ (s.dump(), twice);
}

TEST (HostCommands, ExecuteAppliesModelCommandsAndLogsEveryIdWithTheSelection)
{
    ov::test::ScoreModelHost h;
    auto r = h.host.callMethod ("Chunks", "ExecuteTable", {});
    ASSERT_TRUE (r.ok()) << r.message;
    EXPECT_EQ (r.value.toString(), "true: 72 79 true true false truefalse");
    EXPECT_EQ (h.host.commandLog(), juce::StringArray ({ "filter_top_note", "reset_note_spacing", "fly", "staccato" }));
    auto records = h.host.commandRecords();
    EXPECT_EQ (records[0]["selection"]["staves"].size(), 1); // the passage, before filtering
    EXPECT_EQ (records[1]["selection"]["items"].size(), 2);  // the two top notes
    EXPECT_EQ (static_cast<int> (records[1]["selection"]["items"][1]["note"]), 1);
}
} // namespace
