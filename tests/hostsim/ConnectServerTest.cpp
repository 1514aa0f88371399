/*
 * Runs a plug-in host behind a WebSocket server inside the test process and checks the frames that
 * clients get back. ServedHost loads the plug-ins, sets the faults and starts the server; a test
 * then connects, sends the "connect" intro that lists the plug-ins it wants, and only after that
 * sends invocations, since a call before the intro is refused. Tests also reach past the socket
 * into the same HostSession, to prepare a score or compare a result. The ConnectServerFaults tests
 * hand ServedHost a FaultPlan and check the failure as the client sees it.
 */
#include "AssumedMemberLists.h"
#include "WsTestClient.h"
#include "TestSupport.h"

#include "hostsim/connect/ConnectConnection.h"
#include "hostsim/connect/ConnectServer.h"

#include <gtest/gtest.h>

using ov::test::jsonObject;
using ov::test::WsTestClient;
namespace beast = boost::beast;

namespace
{
// Wraps the items in a var that holds an array, so nested lists can be written inline in the
// messages below.
juce::var array (std::initializer_list<juce::var> items) { return juce::Array<juce::var> (items); }

juce::var introWithPlugins (std::initializer_list<juce::var> plugins)
{
    return jsonObject ({ { "message", "connect" }, { "clientName", "tests" }, { "handshakeVersion", "1.0" }, { "plugins", array (plugins) } });
}

// Asks Bridge to forward a call to Helper's describe. The id travels as the first argument, not as
// a field of the message, so it comes back inside returnValue as msgId and not beside it.
juce::var invoke (int msgId, const juce::var& arg)
{
    return jsonObject ({ { "message", "invokePlugin" }, { "name", "Bridge" }, { "method", "callMethod" },
                         { "args", array ({ msgId, "Helper", "describe", arg }) } });
}

// The list sums to 6 and pos is 256, which the expected replies below rely on. Bar 3 is expected
// to give 2304 ticks, which is 2 * 1024 + 256, and bar 1 gives 256.
juce::var describeArg (int bar) { return jsonObject ({ { "bar", bar }, { "pos", 256 }, { "list", array ({ 1, 2, 3 }) } }); }

/** A host with the two test plug-ins loaded from their folder, served on a free port. */
struct ServedHost
{
    // Faults and control permission are set before start, so they hold from the first connection.
    // Checks here are EXPECTs because a constructor cannot use the returning ASSERT forms; a test
    // goes on after a failed setup, with the failure recorded.
    ServedHost (hostsim::FaultPlan faults = {}, hostsim::HostConfig config = ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin())
        : host (std::move (config))
    {
        // Both loadPluginFolder and start report problems as text, so an empty result means
        // success.
        EXPECT_TRUE (host.loadPluginFolder (juce::File (OV_SOURCE_DIR "/tests/hostsim/plugins")).isEmpty());
        for (auto& r : host.runInitialize())
            EXPECT_TRUE (r.ok()) << r.message;
        server.setFaults (faults);
        server.allowControl (true);
        EXPECT_EQ (server.start (0), "");
    }

    /** A client that has connected and sent the intro; the intro reply is returned through `reply`. */
    std::unique_ptr<WsTestClient> introduced (juce::var& reply, WsTestClient::ms timeout = WsTestClient::ms (ov::test::hangLimitMs))
    {
        // The client is returned even when the intro fails or times out, so a test can look at
        // lastError. The timeout covers the wait for the intro reply, not the connect before it.
        // The caller owns the client and must keep it for as long as the connection is needed.
        auto client = std::make_unique<WsTestClient>();
        EXPECT_FALSE (client->connect (server.port()));
        reply = client->request (introWithPlugins ({ "Bridge" }), timeout);
        return client;
    }

    // The order of these two members matters: the server is built from a reference to the host,
    // and members are destroyed in reverse, so the server goes first and never outlives the host
    // it serves.
    hostsim::HostSession host;
    hostsim::ConnectServer server { host };
};
} // namespace

// A stop answers the clients still waiting that the host is closing; a server started again
// runs their calls again.
TEST (ConnectServer, AServerStartedAgainAfterAStopRunsCalls)
{
    ServedHost served;
    // No client is connected at this stop. Port 0 asks for any free port again, so the number may
    // change; introduced reads server.port() at the time it connects and so finds the new one.
    served.server.stop();
    ASSERT_EQ (served.server.start (0), "");
    juce::var intro;
    auto client = served.introduced (intro);
    ASSERT_TRUE (static_cast<bool> (intro["result"])) << juce::JSON::toString (intro);
    const auto reply = client->request (invoke (7, describeArg (3)));
    EXPECT_EQ (reply["returnValue"]["msgId"], juce::var (7)) << juce::JSON::toString (reply);
}

TEST (ConnectServer, InvokePluginRunsTheRoutineAndRepliesWithMsgIdAndMethodRes)
{
    ServedHost served;
    WsTestClient client;
    // The true makes the client offer compression. The next two lines check both sides: the server
    // saw the offer, and the handshake reply accepted no extension.
    ASSERT_FALSE (client.connect (served.server.port(), true));
    EXPECT_TRUE (served.server.lastClientOfferedDeflate());
    EXPECT_EQ (client.acceptedExtensions, "") << "per-message compression must be declined";

    auto intro = client.request (introWithPlugins ({ "Bridge" }));
    EXPECT_EQ (intro["message"].toString(), "connectResponse");
    EXPECT_TRUE (static_cast<bool> (intro["result"]));
    // Each ? stands for one character, giving groups of 8, 4, 4, 4 and 12 in braces. The pattern
    // is split before each dash because two question marks followed by a dash form a trigraph,
    // which older language modes turn into another character before the pieces are joined.
    EXPECT_TRUE (intro["sessionToken"].toString().matchesWildcard ("{????????" "-????" "-????" "-????" "-????????????}", false))
        << intro["sessionToken"].toString();

    auto first = client.request (invoke (7, describeArg (3)));
    // The comparison is on one-line JSON text, so the order of the properties counts as well as
    // their values.
    EXPECT_EQ (juce::JSON::toString (first["returnValue"], true),
               R"({"msgId": 7, "methodRes": {"ticks": 2304, "before": false, "sum": 6, "seen": [3], "calls": 1}})");

    // Globals persist between calls within one host session.
    auto second = client.request (invoke (8, describeArg (1)));
    // Against the first call, "seen" grows from [3] to [3, 1] and "calls" from 1 to 2, while ticks
    // falls to 256 for bar 1. The Run call below then returns the same count, 2, so it must come
    // after exactly two invocations.
    EXPECT_EQ (juce::JSON::toString (second["returnValue"], true),
               R"({"msgId": 8, "methodRes": {"ticks": 256, "before": true, "sum": 6, "seen": [3, 1], "calls": 2}})");

    // Without "method" the plug-in's Run is called, with no arguments.
    EXPECT_EQ (client.request (jsonObject ({ { "message", "invokePlugin" }, { "name", "Bridge" } }))["returnValue"], juce::var (2));
}

TEST (ConnectServer, SessionTokenIsAcceptedOnReconnectAndTheAllowListHolds)
{
    // The first client stays connected to the end of the test, because the list of clients checked
    // last expects both it and the one that reconnects.
    ServedHost served;
    juce::var intro;
    auto first = served.introduced (intro);
    const auto token = intro["sessionToken"].toString();

    WsTestClient again;
    ASSERT_FALSE (again.connect (served.server.port()));
    // This intro carries the token in place of a plug-ins list. The Bridge call after it works, so
    // the permission to call Bridge came with the token.
    auto reply = again.request (jsonObject ({ { "message", "connect" }, { "clientName", "tests" }, { "handshakeVersion", "1.0" }, { "sessionToken", token } }));
    EXPECT_TRUE (static_cast<bool> (reply["result"]));
    EXPECT_EQ (reply["sessionToken"].toString(), token);
    EXPECT_EQ (again.request (invoke (1, describeArg (1)))["returnValue"]["msgId"], juce::var (1));

    // The list limits what a client may name itself, not what a plug-in may call: the invocation
    // above reached Helper through Bridge, while naming Helper directly is refused.
    auto refused = again.request (jsonObject ({ { "message", "invokePlugin" }, { "name", "Helper" }, { "method", "describe" }, { "args", array ({ describeArg (1) }) } }));
    EXPECT_FALSE (refused.hasProperty ("returnValue"));
    EXPECT_TRUE (refused["error"].toString().contains ("not in this connection's plug-ins list"));

    WsTestClient stranger;
    ASSERT_FALSE (stranger.connect (served.server.port()));
    auto early = stranger.request (invoke (2, describeArg (1)));
    EXPECT_TRUE (early["error"].toString().contains ("send \"connect\" first")) << early["error"].toString();
    // A token the server did not hand out is refused and does not start a new session.
    auto unknown = stranger.request (jsonObject ({ { "message", "connect" }, { "sessionToken", "{00000000-0000-0000-0000-000000000000}" } }));
    EXPECT_FALSE (static_cast<bool> (unknown["result"]));

    // Control messages need no intro, so the refused stranger can ask. It is not in the answer
    // itself: the two names belong to the first client and the one that reconnected.
    auto clients = stranger.request (jsonObject ({ { "message", "hostsimControl" }, { "command", "clients" } }));
    EXPECT_EQ (juce::JSON::toString (clients["result"], true), R"(["tests", "tests"])");
}

TEST (ConnectServer, AcceptsTheKitsHandWrittenIntroInBothForms)
{
    ServedHost served;
    // Sent as raw text instead of through jsonObject, so that the line breaks and indentation
    // reach the server's parser as written.
    const juce::String withPlugins = "{\n          \"message\": \"connect\",\n          \"clientName\": \"Orvanta Tools\",\n"
                                     "          \"handshakeVersion\": \"1.0\",\n          \"plugins\": [\"Bridge\"]\n        }";
    WsTestClient first;
    ASSERT_FALSE (first.connect (served.server.port()));
    ASSERT_FALSE (first.send (withPlugins));
    auto reply = first.readJson();
    ASSERT_TRUE (static_cast<bool> (reply["result"]));
    const auto token = reply["sessionToken"].toString();

    // The second form puts the token where the plug-ins list was, and its closing brace follows
    // the token with no line break.
    const juce::String withToken = "{\n          \"message\": \"connect\",\n          \"clientName\": \"Orvanta Tools\",\n"
                                   "          \"handshakeVersion\": \"1.0\",\n          \"sessionToken\": \"" + token + "\"}";
    WsTestClient second;
    ASSERT_FALSE (second.connect (served.server.port()));
    ASSERT_FALSE (second.send (withToken));
    EXPECT_EQ (second.readJson()["sessionToken"].toString(), token);
    EXPECT_EQ (second.request (invoke (9, describeArg (2)))["returnValue"]["msgId"], juce::var (9));
}

TEST (ConnectServer, FailingRoutineAndBadMessagesGetRefusalsWithoutReturnValue)
{
    ServedHost served;
    juce::var intro;
    auto client = served.introduced (intro);
    struct Case
    {
        juce::String frame;
        const char* error;
    };
    // The cases fail at different depths: inside the plug-in routine, in the check of args, in
    // parsing the frame, and in choosing the message type. All go through one client in turn, so
    // each case also shows that the connection survived the refusal before it.
    const Case cases[] = {
        { juce::JSON::toString (jsonObject ({ { "message", "invokePlugin" }, { "name", "Bridge" }, { "method", "callMethod" }, { "args", array ({ 1, "Helper", "nope", {} }) } })), "Helper has no method 'nope'" },
        { juce::JSON::toString (jsonObject ({ { "message", "invokePlugin" }, { "name", "Bridge" }, { "method", "callMethod" }, { "args", "x" } })), "must be an array" },
        { "{ not json", "not a JSON object" },
        { juce::JSON::toString (jsonObject ({ { "message", "dance" } })), "unknown message 'dance'" },
    };
    for (auto& c : cases)
    {
        ASSERT_FALSE (client->send (c.frame));
        auto reply = client->readJson();
        EXPECT_FALSE (reply.hasProperty ("returnValue")) << c.frame;
        EXPECT_TRUE (reply["error"].toString().contains (c.error)) << c.frame << " -> " << reply["error"].toString();
    }
}

TEST (ConnectServer, AnInvokeReplyIsTheTextOfItsJsonTreeEvenWhenLarge)
{
    ServedHost served;
    juce::var intro;
    auto client = served.introduced (intro);
    juce::Array<juce::var> notes; // about 2 MB of reply: more than one piece of the written text
    // The text mixes a quote, a backslash, a tab, a two-byte character and a four-byte one, so
    // escaping and multi-byte output are tested all along the reply, wherever one piece ends and
    // the next begins.
    for (int i = 0; i < 20000; ++i)
        notes.add (jsonObject ({ { "id", i }, { "pitch", 60.5 - i }, { "text", juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9 \"\\\t\xf0\x9f\x8e\xb5")) + juce::String (i) },
                                 { "tied", i % 2 == 0 }, { "none", {} }, { "empty", juce::Array<juce::var>() } }));
    // Negative zero and very large and very small numbers are values for which two number writers
    // could easily differ in form.
    const auto arg = jsonObject ({ { "z", -0.0 }, { "big", 1.0e20 }, { "small", 1.0e-7 }, { "notes", notes } });
    const auto args = array ({ 6, "Helper", "echo", arg });

    ASSERT_FALSE (client->send (juce::JSON::toString (jsonObject ({ { "message", "invokePlugin" }, { "name", "Bridge" }, { "method", "callMethod" }, { "args", args } }))));
    juce::String text;
    ASSERT_FALSE (client->read (text));

    // The same arguments go straight to the host, without the socket. Writing that result as a
    // tree gives the text the server's reply must equal, byte for byte, including the order of the
    // envelope's properties.
    const auto run = served.host.callMethod ("Bridge", "callMethod", args);
    ASSERT_TRUE (run.ok()) << run.message;
    const auto expected = juce::JSON::toString (jsonObject ({ { "message", "invokePluginResponse" }, { "result", true }, { "returnValue", run.value } }), true);
    EXPECT_GT (expected.getNumBytesAsUTF8(), 1024u * 1024u);
    // A plain truth check keeps a failure from printing two texts of more than a megabyte each.
    EXPECT_TRUE (text == expected);
    EXPECT_TRUE (juce::JSON::parse (text)["returnValue"]["methodRes"][3].isVoid()) << "a host object has no JSON form";
}

TEST (ConnectServer, InvokeCommandsUndoesAndRedoesAPluginRun)
{
    ServedHost served;
    served.host.openScore ({ "/scores/a.sib", "A", "start", true });
    juce::var intro;
    auto client = served.introduced (intro);
    // The edit is made directly on the host, while undo and redo come over the socket; both work
    // on the same score, so "start+x" goes back to "start" and forward again.
    ASSERT_TRUE (served.host.callMethod ("Helper", "editScore", array ({ "+x" })).ok());
    EXPECT_EQ (served.host.dumpScore()["otherInformation"].toString(), "start+x");

    auto undo = client->request (jsonObject ({ { "message", "invokeCommands" }, { "commands", array ({ "undo" }) } }));
    EXPECT_TRUE (static_cast<bool> (undo["result"]));
    EXPECT_EQ (served.host.dumpScore()["otherInformation"].toString(), "start");
    client->request (jsonObject ({ { "message", "invokeCommands" }, { "commands", array ({ "redo" }) } }));
    EXPECT_EQ (served.host.dumpScore()["otherInformation"].toString(), "start+x");
    auto unknown = client->request (jsonObject ({ { "message", "invokeCommands" }, { "commands", array ({ "fly" }) } }));
    EXPECT_FALSE (static_cast<bool> (unknown["result"]));
    // The log records the commands as they were asked for, so "fly" is in it although its reply
    // reported failure.
    EXPECT_EQ (served.host.commandLog(), juce::StringArray ({ "undo", "redo", "fly" }));
}

TEST (ConnectServer, ControlMessagesDriveTheHost)
{
    ServedHost served;
    WsTestClient client;
    ASSERT_FALSE (client.connect (served.server.port()));
    // Extra fields go beside "command" at the top level of the message, not into a nested object.
    auto control = [&client] (const char* command, std::initializer_list<std::pair<juce::Identifier, juce::var>> extra = {})
    {
        auto msg = jsonObject ({ { "message", "hostsimControl" }, { "command", command } });
        for (auto& [k, v] : extra)
            msg.getDynamicObject()->setProperty (k, v);
        return client.request (msg);
    };
    EXPECT_TRUE (static_cast<bool> (control ("loadScore", { { "score", jsonObject ({ { "fileName", "/s/x.sib" }, { "otherInformation", "info" } }) } })["ok"]));
    EXPECT_EQ (control ("dumpScore")["result"]["otherInformation"].toString(), "info");
    EXPECT_EQ (control ("menuEntries")["result"][0]["text"].toString(), "Bridge calls");
    EXPECT_EQ (control ("clickMenu", { { "entry", "Bridge calls" } })["result"]["outcome"].toString(), "returned");
    // The count is 0 because this host is new and no invocation has run in it; a call added above
    // would change this text.
    EXPECT_EQ (control ("messageBoxes")["result"][0]["text"].toString(), "calls: 0");
    // An unknown fault name is refused with the name in the error, so a misspelt fault cannot pass
    // for one that is set.
    auto bad = control ("setFaults", { { "faults", jsonObject ({ { "dropEverything", true } }) } });
    EXPECT_FALSE (static_cast<bool> (bad["ok"]));
    EXPECT_TRUE (bad["error"].toString().contains ("dropEverything"));
    EXPECT_FALSE (static_cast<bool> (control ("loadScore", { { "path", "relative.json" } })["ok"]));

    // A second score opens beside the first and comes to the front; opening the first again brings it back.
    const auto folder = ov::test::makeUniqueTempFolder ("open-scores");
    const auto first = folder.getChildFile ("first.sib"), second = folder.getChildFile ("second.sib");
    ASSERT_TRUE (first.replaceWithText (R"({"otherInformation": "first"})") && second.replaceWithText (R"({"otherInformation": "second"})"));
    // The score loaded above is closed first, so that the count of open scores below covers just
    // the two files.
    EXPECT_TRUE (static_cast<bool> (control ("closeScore")["ok"]));
    EXPECT_TRUE (static_cast<bool> (control ("openScore", { { "path", first.getFullPathName() } })["ok"]));
    EXPECT_TRUE (static_cast<bool> (control ("openScore", { { "path", second.getFullPathName() } })["ok"]));
    EXPECT_EQ (control ("dumpScore")["result"]["otherInformation"].toString(), "second");
    EXPECT_EQ (served.host.openScoreObjects().size(), 2u);
    EXPECT_TRUE (static_cast<bool> (control ("openScore", { { "path", first.getFullPathName() } })["ok"]));
    EXPECT_EQ (control ("dumpScore")["result"]["otherInformation"].toString(), "first");
    // Still 2: opening a file that is already open brings its score forward and adds no second
    // copy.
    EXPECT_EQ (served.host.openScoreObjects().size(), 2u);
    EXPECT_FALSE (static_cast<bool> (control ("openScore", { { "path", "relative.json" } })["ok"]));
    folder.deleteRecursively();
}

TEST (ConnectServer, AMessageOverTheLargestClosesWithTooBigAndAReason)
{
    ServedHost served;
    constexpr auto largest = hostsim::ConnectConnection::maxMessageBytes;
    // The letter x takes one byte in UTF-8, so the number of characters equals the number of bytes
    // and this message sits exactly on the limit.
    const juce::String fits = juce::String::repeatedString ("x", static_cast<int> (largest));
    {
        WsTestClient client;
        ASSERT_FALSE (client.connect (served.server.port()));
        ASSERT_FALSE (client.send (fits));
        EXPECT_TRUE (client.readJson()["error"].toString().contains ("not a JSON object")) << "the largest message is read";
    }
    // One byte over the limit tests the boundary; 20 MiB lies well past it. Each size needs a new
    // client, because the server closes the connection.
    for (const auto& tooBig : { fits + "x", juce::String::repeatedString ("x", 20 << 20) })
    {
        WsTestClient client;
        ASSERT_FALSE (client.connect (served.server.port()));
        ASSERT_FALSE (client.send (tooBig));
        juce::String text;
        // The send succeeds and the refusal shows only at the next read, as a close frame with
        // code and reason, not as a broken connection.
        EXPECT_EQ (client.read (text), beast::websocket::error::closed) << tooBig.length();
        EXPECT_EQ (client.closeReason().code, beast::websocket::close_code::too_big) << tooBig.length();
        EXPECT_EQ (std::string (client.closeReason().reason.data(), client.closeReason().reason.size()),
                   "the message is larger than 16 MiB, the most the host reads");
    }
    juce::var intro;
    served.introduced (intro);
    EXPECT_TRUE (static_cast<bool> (intro["result"])) << "the server serves on";
}

// The host runs one plug-in call at a time; while one runs past its time, other clients connect
// and are introduced at once, and their calls wait their turn instead of being refused.
TEST (ConnectServer, WhileACallRunsOtherClientsAreServedAndTheCallEndsAtItsLimit)
{
    auto config = ov::test::AssumedMemberLists::strictConfigForEveryKitPlugin();
    // Long enough that the intro, answered at once, comes back long before the call's end even on
    // a busy machine.
    config.maxCallMs = 10000;
    ServedHost served ({}, config);
    ASSERT_EQ (served.host.loadPluginFile (juce::File (OV_SOURCE_DIR "/tests/hostsim/runaway/Runaway.plg")), "");
    const auto runawayIntro = jsonObject ({ { "message", "connect" }, { "clientName", "tests" }, { "plugins", array ({ "Runaway" }) } });
    auto call = [] (const char* method) { return jsonObject ({ { "message", "invokePlugin" }, { "name", "Runaway" }, { "method", method } }); };

    WsTestClient spinning;
    ASSERT_FALSE (spinning.connect (served.server.port()));
    ASSERT_TRUE (static_cast<bool> (spinning.request (runawayIntro)["result"]));
    // Sent without waiting for the reply, so the call is running while the second client connects.
    ASSERT_FALSE (spinning.send (juce::JSON::toString (call ("Spin"))));

    WsTestClient other;
    // Five seconds is half the call limit of 10000 ms, so a server that held new clients back
    // until the call ended would fail here by timeout.
    ASSERT_FALSE (other.connect (served.server.port(), false, WsTestClient::ms (5000)));
    EXPECT_TRUE (static_cast<bool> (other.request (runawayIntro, WsTestClient::ms (5000))["result"])) << "the intro waited for the call";
    // The limit counts processor time: under load the spin's wall time has no bound of its own, so
    // these waits only bound a hang (ctest gives this test more time).
    const auto spinEnd = WsTestClient::ms (5 * ov::test::hangLimitMs);
    ASSERT_FALSE (other.send (juce::JSON::toString (call ("Quick"))));
    // Quick was sent while Spin held the host, so its reply can come only after Spin ends. The two
    // replies arrive on separate connections, so reading the refusal first loses nothing.
    const auto refusal = spinning.readJson (spinEnd);
    EXPECT_EQ (other.readJson()["returnValue"], juce::var ("quick"));
    EXPECT_FALSE (refusal.hasProperty ("returnValue"));
    EXPECT_TRUE (refusal["error"].toString().startsWith ("Runaway.Spin, line 8: the call ran longer than 10 s")) << refusal["error"].toString();
}

// Each fault gives the client exactly the failure it names.
TEST (ConnectServerFaults, NotListeningRefusesTheConnection)
{
    hostsim::FaultPlan f;
    f.notListening = true;
    ServedHost served (f);
    WsTestClient client;
    // Starting the server still reports success and gives a port under this fault; the failure
    // appears only when a client connects.
    EXPECT_EQ (client.connect (served.server.port()), boost::asio::error::connection_refused);
}

TEST (ConnectServerFaults, AcceptNeverAnswerTimesTheHandshakeOut)
{
    hostsim::FaultPlan f;
    f.acceptNeverAnswer = true;
    ServedHost served (f);
    WsTestClient client;
    // The wait is used up in full, so it is kept to 300 ms.
    EXPECT_EQ (client.connect (served.server.port(), false, WsTestClient::ms (300)), beast::error::timeout);
}

TEST (ConnectServerFaults, ResetAfterMessagesResetsTheConnection)
{
    hostsim::FaultPlan f;
    // The intro counts as the first message and the invocation as the second, so the intro is
    // still answered and the reset meets the call.
    f.resetAfterMessages = 2;
    ServedHost served (f);
    juce::var intro;
    auto client = served.introduced (intro);
    EXPECT_TRUE (static_cast<bool> (intro["result"]));
    client->request (invoke (1, describeArg (1)));
    EXPECT_EQ (client->lastError, boost::asio::error::connection_reset);
}

TEST (ConnectServerFaults, IntroRepliesCanBeWithheldOrLackTheToken)
{
    hostsim::FaultPlan silent;
    silent.noIntroReply = true;
    ServedHost quiet (silent);
    juce::var intro;
    // The connect succeeds and only the reply is missing, so the error comes from the request's
    // 300 ms wait.
    auto client = quiet.introduced (intro, WsTestClient::ms (300));
    EXPECT_EQ (client->lastError, beast::error::timeout);

    hostsim::FaultPlan tokenless;
    tokenless.introWithoutToken = true;
    ServedHost bare (tokenless);
    auto other = bare.introduced (intro);
    EXPECT_TRUE (static_cast<bool> (intro["result"]));
    EXPECT_FALSE (intro.hasProperty ("sessionToken"));
}

TEST (ConnectServerFaults, ReplyFaults)
{
    // Each case changes one fault in a fresh plan and then checks a client that has been
    // introduced. An ASSERT inside a check leaves only that check, so the cases after it still
    // run.
    struct Case
    {
        const char* name;
        std::function<void (hostsim::FaultPlan&)> set;
        std::function<void (WsTestClient&)> check;
    };
    const Case cases[] = {
        { "dropped", [] (auto& f) { f.dropReplyEvery = 2; }, [] (WsTestClient& c)
          {
              // The intro's reply is not counted: with every second reply dropped, the first
              // invocation is answered and the second is not.
              EXPECT_EQ (c.request (invoke (1, describeArg (1)))["returnValue"]["msgId"], juce::var (1));
              c.request (invoke (2, describeArg (1)), WsTestClient::ms (300));
              EXPECT_EQ (c.lastError, beast::error::timeout);
          } },
        { "id zero", [] (auto& f) { f.replyIdZero = true; }, [] (WsTestClient& c)
          {
              auto reply = c.request (invoke (5, describeArg (1)));
              // Only the id is changed, from 5 to 0; the routine's result still comes with it.
              EXPECT_EQ (reply["returnValue"]["msgId"], juce::var (0));
              EXPECT_TRUE (reply["returnValue"].hasProperty ("methodRes"));
          } },
        { "non-JSON first", [] (auto& f) { f.nonJsonBeforeReply = true; }, [] (WsTestClient& c)
          {
              // The stray frame and the true reply are read one after the other, which shows that
              // the stray comes in addition to the reply and not in its place.
              ASSERT_FALSE (c.send (juce::JSON::toString (invoke (3, describeArg (1)))));
              juce::String stray;
              ASSERT_FALSE (c.read (stray));
              EXPECT_TRUE (juce::JSON::parse (stray).isVoid()) << stray;
              EXPECT_EQ (c.readJson()["returnValue"]["msgId"], juce::var (3));
          } },
        { "delayed", [] (auto& f) { f.replyDelayMs = 300; }, [] (WsTestClient& c)
          {
              const auto start = std::chrono::steady_clock::now();
              EXPECT_EQ (c.request (invoke (4, describeArg (1)))["returnValue"]["msgId"], juce::var (4));
              // The bound is 50 ms below the delay of 300 ms, to leave room for timer differences.
              EXPECT_GE (std::chrono::steady_clock::now() - start, std::chrono::milliseconds (250));
          } },
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        hostsim::FaultPlan f;
        c.set (f);
        // A new host for each case starts the counts afresh, so a fault such as every second reply
        // does not depend on the cases before it.
        ServedHost served (f);
        juce::var intro;
        auto client = served.introduced (intro);
        ASSERT_TRUE (static_cast<bool> (intro["result"]));
        c.check (*client);
    }
}

TEST (ConnectServerFaults, CloseWithCode)
{
    struct Case
    {
        int afterMessages;
        int code;
    };
    // With 0 the close takes the place of the intro's reply; with 1 the intro is answered first
    // and the close comes at the next read.
    for (auto c : { Case { 0, 1008 }, Case { 1, 1011 } })
    {
        hostsim::FaultPlan f;
        f.closeCode = c.code;
        f.closeAfterMessages = c.afterMessages;
        ServedHost served (f);
        WsTestClient client;
        ASSERT_FALSE (client.connect (served.server.port()));
        ASSERT_FALSE (client.send (juce::JSON::toString (introWithPlugins ({ "Bridge" }))));
        juce::String text;
        if (c.afterMessages == 1)
        {
            ASSERT_FALSE (client.read (text));
            EXPECT_TRUE (text.contains ("connectResponse"));
        }
        // This error means that a proper close frame arrived, which is what makes the code in
        // closeReason meaningful; a reset would give another error.
        EXPECT_EQ (client.read (text), beast::websocket::error::closed);
        EXPECT_EQ (client.closeReason().code, c.code);
    }
}
