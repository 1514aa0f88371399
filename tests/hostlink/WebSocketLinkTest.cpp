// The WebSocket manager and session against a scripted server on loopback.
#include "HostLinkFixture.h"

#include "hostlink/WireProtocol.h"
#include "tests/support/Sanitizers.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

namespace ov::test
{
using Behaviour = TestHostServer::Behaviour;

static const juce::String enableConnectBox =
    "Could not establish connection with Sibelius.\n\n"
    "Please make sure that the Sibelius Connect feature is enabled:\n\n"
    "1. Go to File > Preferences > Input Devices\n"
    "2. Under 'Sibelius Connect', tick the checkbox and set the Network port to 1898.";
static const juce::String retryBox = "Could not stablish connection with Sibelius. Please retry.";

class WebSocketLink : public HostLinkFixture
{
};

TEST_F (WebSocketLink, FirstRequestWaitsForTheIntroReplyAndItsReplyReachesTheCallback)
{
    server.setIntroReplies ({ TestHostServer::introReplyText ("{11111111-2222-3333-4444-555555555555}") });
    auto arg = tagged ("x");

    manager().invoke ("OV_Brindle", "fetch", arg, recordAs ("fetch"), std::nullopt, std::nullopt, false);

    ASSERT_TRUE (runUntil ([&] { return received ("fetch"); }));
    EXPECT_FALSE (callbackOffMessageThread);
    EXPECT_EQ (results["fetch"].getProperty ("tag", {}).toString(), "x");
    ASSERT_EQ (server.intros().size(), 1u);
    EXPECT_EQ (juce::String (server.intros()[0]), noTokenIntro);
    ASSERT_EQ (server.requests().size(), 1u);
    EXPECT_EQ (server.requests()[0].text,
               R"({"message": "invokePlugin", "name": "KLE", "method": "callMethod", "args": [1, "OV_Brindle", "fetch", {"tag": "x"}]})");
    EXPECT_TRUE (runUntil ([&] { return storedToken() == "{11111111-2222-3333-4444-555555555555}"; }));
}

// Every kind of argument reaches the host as its JSON, also when it waited for the session.
TEST_F (WebSocketLink, ArgumentsOfEveryKindReachTheHost)
{
    juce::var list;
    list.append (1);
    list.append ("a");
    const std::vector<std::pair<juce::var, std::string>> cases {
        { {}, "null" }, { 5, "5" }, { 2.5, "2.5" }, { "text", "\"text\"" }, { true, "true" },
        { list, "[1, \"a\"]" }, { tagged ("t"), "{\"tag\": \"t\"}" },
    };

    manager().invoke ("KLE", "HandleGuestRequest", {}, {}, std::nullopt, std::nullopt, false);
    for (const auto& [arg, json] : cases)
        manager().invoke ("OV_Brindle", "write", arg, {}, std::nullopt, std::nullopt, false);

    ASSERT_TRUE (waitForRequests (cases.size() + 1));
    const auto requests = server.requests();
    EXPECT_EQ (requests[0].text, R"({"message": "invokePlugin", "name": "KLE", "method": "callMethod", "args": [1, "KLE", "HandleGuestRequest", null]})");
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ (requests[i + 1].text, R"({"message": "invokePlugin", "name": "KLE", "method": "callMethod", "args": [)"
                                             + std::to_string (i + 2) + R"(, "OV_Brindle", "write", )" + cases[i].second + "]}");
}

// Requests made before the session exists are kept in order; none replaces another.
TEST_F (WebSocketLink, RequestsMadeBeforeTheSessionAreAllSentInOrder)
{
    for (auto tag : { "a", "b", "c" })
        manager().invoke ("OV_Brindle", "fetch", tagged (tag), recordAs (tag), std::nullopt, std::nullopt, false);

    ASSERT_TRUE (runUntil ([&] { return received ("a") && received ("b") && received ("c"); }));
    const auto requests = server.requests();
    ASSERT_EQ (requests.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (requests[(size_t) i].msgId, i + 1);
    EXPECT_EQ (server.requestLabels(), (std::vector<juce::String> { "fetch#a", "fetch#b", "fetch#c" }));
}

TEST_F (WebSocketLink, RepliesFindTheirCallbacksWhateverElseArrivesAndAThrowingCallbackHarmsNothing)
{
    server.setReplier ([] (const TestHostServer::Request&) { return std::nullopt; });
    manager().invoke ("OV_T", "one", {}, [] (juce::var) { throw std::runtime_error ("product fault"); }, std::nullopt, std::nullopt, false);
    manager().invoke ("OV_T", "two", {}, recordAs ("two"), std::nullopt, std::nullopt, false);
    manager().invoke ("OV_T", "three", {}, recordAs ("three"), std::nullopt, std::nullopt, false);
    ASSERT_TRUE (waitForRequests (3));

    for (const std::string& noise : { std::string ("not json"), std::string (R"({"returnValue":{"msgId":0,"methodRes":9}})"),
                                     std::string (R"({"message":"other"})"), TestHostServer::replyText (77, 9),
                                     std::string (R"({"returnValue":5})") })
        server.sendToLatest (noise);
    server.sendToLatest (TestHostServer::replyText (3, "third"));
    server.sendToLatest (TestHostServer::replyText (1, "first"));
    server.sendToLatest (TestHostServer::replyText (2, "second"));

    ASSERT_TRUE (runUntil ([&] { return received ("two") && received ("three"); }));
    EXPECT_EQ (results["two"].toString(), "second");
    EXPECT_EQ (results["three"].toString(), "third");
    EXPECT_FALSE (callbackOffMessageThread);

    // The session still serves requests.
    server.setReplier ({});
    manager().invoke ("OV_T", "four", {}, recordAs ("four"), std::nullopt, std::nullopt, false);
    EXPECT_TRUE (runUntil ([&] { return received ("four"); }));
}

// Replies that arrive together reach the message thread in one message, yet run one by one in
// the order they came: a callback that waits in a nested message loop (a modal box) sees the
// replies behind it, and one that arrives only while it waits, run inside that loop.
TEST_F (WebSocketLink, RepliesThatArriveTogetherRunInOrderEvenInsideACallbacksNestedLoop)
{
    server.setReplier ([] (const TestHostServer::Request& r)
    {
        return r.method == "late" ? std::optional (TestHostServer::replyText (r.msgId, "late")) : std::nullopt;
    });
    std::vector<juce::String> order;
    const auto note = [&order] (const juce::String& name) { return [&order, name] (juce::var) { order.push_back (name); }; };
    bool restRanInside = false, lateRanInside = false;
    manager().invoke ("OV_T", "box", {}, [&] (juce::var)
    {
        order.push_back ("box");
        restRanInside = runUntil ([&order] { return order.size() == 3; });
        manager().invoke ("OV_T", "late", {}, note ("late"), std::nullopt, std::nullopt, false);
        lateRanInside = runUntil ([&order] { return order.size() == 4; });
    }, std::nullopt, std::nullopt, false);
    for (const auto* name : { "two", "three" })
        manager().invoke ("OV_T", name, {}, note (name), std::nullopt, std::nullopt, false);
    ASSERT_TRUE (waitForRequests (3));

    for (int msgId = 1; msgId <= 3; ++msgId)
        server.sendToLatest (TestHostServer::replyText (msgId, msgId));
    // All three wait for the message thread, which runs nothing meanwhile.
    std::this_thread::sleep_for (std::chrono::milliseconds (300));

    ASSERT_TRUE (runUntil ([&order] { return order.size() == 4; }));
    EXPECT_TRUE (restRanInside);
    EXPECT_TRUE (lateRanInside);
    EXPECT_EQ (order, (std::vector<juce::String> { "box", "two", "three", "late" }));
}

// The message thread and another kit thread send at once while the I/O thread writes and reads
// outside the lock the requests are queued under: each request is numbered once, sent once, in the
// order of the numbers, and answered once, with its own argument.
TEST_F (WebSocketLink, RequestsFromTwoThreadsAtOnceAreEachSentOnceInTheOrderOfTheirIdsAndAnsweredWithTheirOwnArgument)
{
    constexpr int perThread = 300;
    auto& link = manager();
    std::map<juce::String, int> answers;
    int wrongAnswers = 0;
    const auto send = [&] (const juce::String& tag)
    {
        link.invoke ("OV_T", "echo", tag, [&answers, &wrongAnswers, tag] (juce::var result)
        {
            ++answers[tag];
            wrongAnswers += result.toString() == tag ? 0 : 1;
        }, std::nullopt, std::nullopt, false);
    };

    std::thread other ([&] { for (int i = 0; i < perThread; ++i) send ("other" + juce::String (i)); });
    for (int i = 0; i < perThread; ++i)
        send ("message" + juce::String (i));
    other.join();

    ASSERT_TRUE (runUntil ([&] { return answers.size() == 2 * perThread; }));
    EXPECT_TRUE (std::all_of (answers.begin(), answers.end(), [] (const auto& answer) { return answer.second == 1; }));
    EXPECT_EQ (wrongAnswers, 0);
    std::vector<int> msgIds;
    for (const auto& request : server.requests())
        msgIds.push_back (request.msgId);
    EXPECT_EQ (msgIds.size(), 2u * perThread);
    EXPECT_TRUE (std::is_sorted (msgIds.begin(), msgIds.end()));
    EXPECT_EQ (std::set<int> (msgIds.begin(), msgIds.end()).size(), 2u * perThread);
}

// A request's frame is taken when it is made, so the caller may change its argument at once.
TEST_F (WebSocketLink, ArgumentChangedAfterSendingChangesOnlyTheNextRequest)
{
    for (const bool sessionExists : { false, true })
    {
        SCOPED_TRACE (sessionExists ? "queued in a session" : "waiting for a session");
        TestHostServer host;
        host.setBehaviours ({ Behaviour::holdIntro });
        comm::WebSocketManager link (state, host.port());

        if (sessionExists)
        {
            link.invoke ("OV_T", "start", {}, {}, std::nullopt, std::nullopt, false);
            ASSERT_TRUE (runUntil ([&] { return host.intros().size() == 1; }));
        }

        auto arg = tagged ("before");
        link.invoke ("OV_T", "fetch", arg, {}, std::nullopt, std::nullopt, false);
        arg.getDynamicObject()->setProperty ("tag", "after");
        link.invoke ("OV_T", "fetch", arg, {}, std::nullopt, std::nullopt, false);
        host.releaseIntro();

        ASSERT_TRUE (runUntil ([&] { return host.requestLabels().size() == (sessionExists ? 3u : 2u); }));
        auto labels = host.requestLabels();
        if (sessionExists)
            labels.erase (labels.begin());
        EXPECT_EQ (labels, (std::vector<juce::String> { "fetch#before", "fetch#after" }));
    }
}

//==============================================================================
struct CoalescingCase
{
    const char* name;
    std::vector<std::pair<juce::String, juce::var>> requests; // method, argument
    std::vector<juce::String> hostSees;                        // after the request that opened the session
};

// Requests handed in while the connection is still opening wait in their queues, where the
// priority queue is thinned out and always written first.
TEST_F (WebSocketLink, WaitingRequestsAreCoalescedAndPrioritised)
{
    const std::vector<CoalescingCase> cases {
        { "later play-line position replaces earlier",
          { { "updatePlaybackLinePosition", tagged ("a") }, { "updatePlaybackLinePosition", tagged ("b") } },
          { "updatePlaybackLinePosition#b", "open", "end" } },
        { "play state replaces waiting position",
          { { "updatePlaybackLinePosition", tagged ("a") }, { "updatePlaybackState", tagged ("b") } },
          { "updatePlaybackState#b", "open", "end" } },
        { "position replaces waiting play state",
          { { "updatePlaybackState", tagged ("a") }, { "updatePlaybackLinePosition", tagged ("b") } },
          { "updatePlaybackLinePosition#b", "open", "end" } },
        { "Play replaces waiting Play",
          { { "transport", tagged ("a", "Play") }, { "transport", tagged ("b", "Play") } },
          { "transport/Play#b", "open", "end" } },
        { "Play leaves waiting Stop",
          { { "transport", tagged ("a", "Stop") }, { "transport", tagged ("b", "Play") } },
          { "transport/Stop#a", "transport/Play#b", "open", "end" } },
        { "transport actions are compared with case",
          { { "transport", tagged ("a", "play") }, { "transport", tagged ("b", "Play") } },
          { "transport/play#a", "transport/Play#b", "open", "end" } },
        { "Stop replaces waiting Stop",
          { { "transport", tagged ("a", "Stop") }, { "transport", tagged ("b", "Stop") } },
          { "transport/Stop#b", "open", "end" } },
        { "Play leaves waiting playback updates",
          { { "updatePlaybackState", tagged ("a") }, { "transport", tagged ("b", "Play") } },
          { "updatePlaybackState#a", "transport/Play#b", "open", "end" } },
        { "Stop removes waiting playback updates",
          { { "updatePlaybackLinePosition", tagged ("a") }, { "transport", tagged ("b", "Stop") } },
          { "transport/Stop#b", "open", "end" } },
        { "normal requests are never thinned out",
          { { "write", tagged ("a") }, { "write", tagged ("b") } },
          { "open", "write#a", "write#b", "end" } },
        { "priority overtakes waiting normal",
          { { "write", tagged ("a") }, { "transport", tagged ("b", "Play") } },
          { "transport/Play#b", "open", "write#a", "end" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TestHostServer host;
        host.setBehaviours ({ Behaviour::holdIntro });
        comm::WebSocketManager link (state, host.port());

        link.invoke ("OV_T", "open", {}, {}, std::nullopt, std::nullopt, false);
        ASSERT_TRUE (runUntil ([&] { return host.intros().size() == 1; }));
        for (const auto& [method, arg] : c.requests)
            link.invoke ("OV_T", method, arg, {}, std::nullopt, std::nullopt, false);
        link.invoke ("OV_T", "end", {}, {}, std::nullopt, std::nullopt, false);
        host.releaseIntro();

        ASSERT_TRUE (runUntil ([&] { auto l = host.requestLabels(); return ! l.empty() && l.back() == "end"; }));
        EXPECT_EQ (host.requestLabels(), c.hostSees);
    }
}

//==============================================================================
TEST_F (WebSocketLink, LimitedRequestIsAcceptedAtTwoPendingAndDroppedAtThree)
{
    server.setReplier ([] (const TestHostServer::Request& r) -> std::optional<std::string>
    {
        if (r.method == "slow")
            return std::nullopt;
        return TestHostServer::replyText (r.msgId, true);
    });

    for (auto tag : { "1", "2", "3", "4" })
        manager().invokeLimited ("OV_T", "slow", tagged (tag), recordAs (tag));
    manager().invoke ("OV_T", "ping", {}, recordAs ("ping"), std::nullopt, std::nullopt, false);

    ASSERT_TRUE (runUntil ([&] { return received ("ping"); }));
    EXPECT_EQ (server.requestLabels(), (std::vector<juce::String> { "slow#1", "slow#2", "slow#3", "ping" }));
}

struct PurgeCase
{
    const char* name;
    std::function<void (comm::WebSocketManager&)> purge;
};

// Limited replies are forgotten by a Stop and by discardPendingReplies; others are kept.
TEST_F (WebSocketLink, StopAndDiscardForgetLimitedRepliesOnly)
{
    const std::vector<PurgeCase> cases {
        { "transport Stop", [] (comm::WebSocketManager& m) { m.invoke ("OV_T", "transport", tagged ("s", "Stop"), {}, std::nullopt, std::nullopt, false); } },
        { "discardPendingReplies", [] (comm::WebSocketManager& m) { m.discardPendingReplies(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        results.clear();
        TestHostServer host;
        host.setReplier ([] (const TestHostServer::Request& r) -> std::optional<std::string>
        {
            if (r.method == "ping")
                return TestHostServer::replyText (r.msgId, true);
            return std::nullopt;
        });
        comm::WebSocketManager link (state, host.port());

        link.invokeLimited ("OV_T", "limited", {}, recordAs ("limited"));
        link.invoke ("OV_T", "plain", {}, recordAs ("plain"), std::nullopt, std::nullopt, false);
        ASSERT_TRUE (runUntil ([&] { return host.requests().size() == 2; }));

        c.purge (link);
        for (const auto& r : host.requests())
            host.sendToLatest (TestHostServer::replyText (r.msgId, r.method));
        link.invoke ("OV_T", "ping", {}, recordAs ("ping"), std::nullopt, std::nullopt, false);

        ASSERT_TRUE (runUntil ([&] { return received ("ping"); }));
        EXPECT_TRUE (received ("plain"));
        EXPECT_FALSE (received ("limited"));
    }
}

// A reply that comes after its request's time-out finds no callback. A reply due at once is sent
// by the server as the request arrives: sent after the later requests had arrived, a loaded machine
// could take longer than the limited request's 750 ms.
TEST_F (WebSocketLink, RepliesAfterTheirTimeOutAreIgnored)
{
    auto answerAtOnce = std::make_shared<std::atomic<bool>> (false);
    server.setReplier ([answerAtOnce] (const TestHostServer::Request& r) -> std::optional<std::string>
    {
        if (answerAtOnce->exchange (false))
            return TestHostServer::replyText (r.msgId, true);
        return std::nullopt;
    });
    struct Timed
    {
        const char* name;
        bool limited;
        juce::var arg;
        int replyAfterMs;
        bool expectCallback;
    };
    const std::vector<Timed> timeline {
        { "limited, answered at once", true, {}, 0, true },
        { "limited, answered after 900 ms", true, {}, 900, false },
        { "transport, answered after 1000 ms", false, tagged ("t1", "Play"), 1000, true },
        { "transport, answered after 3300 ms", false, tagged ("t2", "Rewind"), 3300, false },
        { "plain, answered after 3300 ms", false, {}, 3300, true },
    };

    // Each later reply is due a given time after its request reached the host (the kit's clock started earlier).
    std::vector<std::pair<double, int>> dueReplies;
    for (const auto& t : timeline)
    {
        const juce::String method = t.arg.isObject() ? "transport" : "fetch";
        answerAtOnce->store (t.replyAfterMs == 0);
        const auto sent = server.requests().size();
        if (t.limited)
            manager().invokeLimited ("OV_T", method, t.arg, recordAs (t.name));
        else
            manager().invoke ("OV_T", method, t.arg, recordAs (t.name), std::nullopt, std::nullopt, false);
        ASSERT_TRUE (waitForRequests (sent + 1));
        if (t.replyAfterMs > 0)
            dueReplies.emplace_back (juce::Time::getMillisecondCounterHiRes() + t.replyAfterMs, server.requests().back().msgId);
    }

    std::sort (dueReplies.begin(), dueReplies.end());
    for (const auto& [due, msgId] : dueReplies)
    {
        runUntil ([due = due] { return juce::Time::getMillisecondCounterHiRes() >= due; }, 10000);
        server.sendToLatest (TestHostServer::replyText (msgId, true));
    }
    server.setReplier ({});
    manager().invoke ("OV_T", "ping", {}, recordAs ("ping"), std::nullopt, std::nullopt, false);
    ASSERT_TRUE (runUntil ([&] { return received ("ping"); }));

    for (const auto& t : timeline)
        EXPECT_EQ (received (t.name), t.expectCallback) << t.name;
}

//==============================================================================
TEST_F (WebSocketLink, RefusedConnectionShowsTheConnectBoxAndTheNextRequestTriesAgain)
{
    auto& link = manager (TestHostServer::unusedPort());

    link.invoke ("OV_T", "fetch", {}, recordAs ("first"), std::nullopt, std::nullopt, false);
    ASSERT_TRUE (runUntil ([&] { return boxes.size() == 1 && ! link.isThreadRunning(); }));
    EXPECT_EQ (boxes[0], enableConnectBox);

    link.invoke ("OV_T", "fetch", {}, recordAs ("second"), std::nullopt, std::nullopt, false);
    ASSERT_TRUE (runUntil ([&] { return boxes.size() == 2; }));
    EXPECT_EQ (boxes[1], enableConnectBox);
    EXPECT_TRUE (results.empty());
}

TEST_F (WebSocketLink, RequestsFailingWhileTheBoxIsOpenAddNoSecondBox)
{
    auto& link = manager (TestHostServer::unusedPort());
    int polls = 0;
    // The box runs its own message loop until the user closes it; a poll goes on meanwhile.
    gfx::setDialogAnswerer ([&] (const juce::String&, const juce::String& message)
    {
        boxes.push_back (message);
        for (; polls < 3; ++polls)
        {
            link.invoke ("OV_T", "poll", {}, recordAs ("poll"), std::nullopt, std::nullopt, false);
            runUntil ([&] { return ! link.isThreadRunning(); });
            pumpFor (100);
        }
        return 0;
    });

    link.invoke ("OV_T", "fetch", {}, recordAs ("first"), std::nullopt, std::nullopt, false);
    ASSERT_TRUE (runUntil ([&] { return polls == 3 && ! link.isThreadRunning(); }));
    pumpFor (200);
    EXPECT_EQ (boxes, std::vector<juce::String> { enableConnectBox });
}

TEST_F (WebSocketLink, ResetWithATokenReconnectsWithoutItAndASecondResetShowsTheRetryBox)
{
    server.setBehaviours ({ Behaviour::resetOnRequest, Behaviour::resetAfterIntroRead });
    server.setIntroReplies ({ TestHostServer::introReplyText ("{granted}") });

    manager().invoke ("OV_T", "fetch", {}, recordAs ("fetch"), std::nullopt, std::nullopt, false);

    ASSERT_TRUE (runUntil ([&] { return boxes.size() == 1; })) << server.connections() << " " << server.intros().size() << " " << server.requests().size();
    EXPECT_EQ (boxes[0], retryBox);
    ASSERT_EQ (server.connections(), 2);
    const auto accepts = server.acceptTimes();
    EXPECT_GE (accepts[1] - accepts[0], 450.0);
    ASSERT_EQ (server.intros().size(), 2u);
    EXPECT_EQ (juce::String (server.intros()[1]), noTokenIntro);
    EXPECT_TRUE (runUntil ([&] { return storedToken().isEmpty() && ! manager().isThreadRunning(); }));
    EXPECT_EQ (server.connections(), 2);
}

// The session fails and reconnects on its I/O thread while the message thread keeps sending: run
// under ThreadSanitizer (scripts/sanitize.sh --thread hostlink) this shows any state the two
// threads share without the session's lock.
TEST_F (WebSocketLink, RequestsSentWhileTheSessionFailsAndReconnectsAllEndAnsweredOrRefused)
{
    server.setBehaviours ({ Behaviour::resetOnRequest, Behaviour::resetOnRequest, Behaviour::resetOnRequest, Behaviour::answer });
    server.setIntroReplies ({ TestHostServer::introReplyText ("{granted}") });
    auto& link = manager();

    int sent = 0;
    ASSERT_TRUE (runUntil ([&]
    {
        link.invoke ("OV_T", "poll", {}, recordAs ("poll" + juce::String (sent++)), std::nullopt, std::nullopt, false);
        return server.connections() >= 4;
    }));

    link.invoke ("OV_T", "fetch", {}, recordAs ("last"), std::nullopt, std::nullopt, false);
    EXPECT_TRUE (runUntil ([&] { return received ("last"); }));
    EXPECT_TRUE (boxes.empty());
}

// A request wakes the I/O thread after letting go of the lock, so a session may end between the two
// and its context must outlive the wake. The window is a fraction of a microsecond, so this rarely
// meets it; under the sanitizers it checks what the caller's thread and the ending sessions share.
TEST_F (WebSocketLink, RequestsFromAnotherThreadWhileSessionsKeepEndingLeaveTheLinkWorking)
{
    constexpr int endingSessions = 12;
    std::vector<Behaviour> behaviours (endingSessions, Behaviour::endAfterIntro);
    behaviours.push_back (Behaviour::answer);
    server.setBehaviours (behaviours);
    auto& link = manager();

    std::atomic<bool> stop { false };
    std::thread other ([&]
    {
        for (int i = 0; i < 20000 && ! stop; ++i)
        {
            link.invoke ("OV_T", "poll", i, {}, std::nullopt, std::nullopt, false);
            std::this_thread::yield();
        }
    });
    const bool churned = runUntil ([&] { return server.connections() > endingSessions; });
    stop = true;
    other.join();
    ASSERT_TRUE (churned);

    link.invoke ("OV_T", "fetch", {}, recordAs ("last"), std::nullopt, std::nullopt, false);
    EXPECT_TRUE (runUntil ([&] { return received ("last"); }));
}

// The host ending the connection, with a close frame or by just ending the stream, ends the
// session quietly; the next request connects again and presents the token it was granted.
TEST_F (WebSocketLink, HostEndingTheConnectionEndsTheSessionQuietlyAndKeepsTheToken)
{
    for (const auto ending : { Behaviour::closeAfterIntro, Behaviour::endAfterIntro })
    {
        SCOPED_TRACE (ending == Behaviour::closeAfterIntro ? "close frame" : "end of stream");
        results.clear();
        state.tree.removeProperty ("webSocketSessionToken", nullptr);
        TestHostServer host;
        host.setBehaviours ({ ending, Behaviour::answer });
        host.setIntroReplies ({ TestHostServer::introReplyText ("{first}"), TestHostServer::introReplyText ("{second}") });
        comm::WebSocketManager link (state, host.port());

        link.invoke ("OV_T", "connect", {}, {}, std::nullopt, std::nullopt, false);
        ASSERT_TRUE (runUntil ([&] { return storedToken() == "{first}" && ! link.isThreadRunning(); }));

        link.invoke ("OV_T", "fetch", {}, recordAs ("fetch"), std::nullopt, std::nullopt, false);
        ASSERT_TRUE (runUntil ([&] { return received ("fetch"); }));
        ASSERT_EQ (host.intros().size(), 2u);
        EXPECT_EQ (juce::String (host.intros()[1]), tokenIntro ("{first}"));
        EXPECT_TRUE (runUntil ([&] { return storedToken() == "{second}"; }));
        EXPECT_TRUE (boxes.empty());
    }
}

TEST_F (WebSocketLink, IntroReplyWithoutTokenLeavesNoToken)
{
    state.tree.setProperty ("webSocketSessionToken", "{old}", nullptr);
    server.setIntroReplies ({ TestHostServer::introReplyText ({}) });

    manager().invoke ("OV_T", "fetch", {}, recordAs ("fetch"), std::nullopt, std::nullopt, false);

    ASSERT_TRUE (runUntil ([&] { return received ("fetch"); }));
    EXPECT_EQ (juce::String (server.intros()[0]), tokenIntro ("{old}"));
    EXPECT_TRUE (runUntil ([&] { return storedToken().isEmpty(); }));
}

//==============================================================================
TEST_F (WebSocketLink, CloseSendsCode1000AndEndsTheThread)
{
    manager().invoke ("OV_T", "fetch", {}, recordAs ("fetch"), std::nullopt, std::nullopt, false);
    ASSERT_TRUE (runUntil ([&] { return received ("fetch"); }));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    manager().closeSession();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 1000.0);
    EXPECT_TRUE (runUntil ([&] { return server.closeCodes() == std::vector<int> { 1000 }; }));
    EXPECT_TRUE (runUntil ([&] { return ! manager().isThreadRunning(); }));
    EXPECT_TRUE (boxes.empty());
}

struct SilentCase
{
    const char* name;
    Behaviour behaviour;
    bool opens; // the link holds the host's token before it is let go
    double minMs, maxMs;
};

// A host that accepts the connection and never answers leaves requests waiting; shutdown
// still ends within its bound.
TEST_F (WebSocketLink, HostThatNeverAnswersHoldsRequestsAndShutdownStaysBounded)
{
    const std::vector<SilentCase> cases {
        { "never answers the upgrade", Behaviour::silent, false, 0.0, 1000.0 },
        // Only an open link has a close to wait for; let go before the intro's answer, it has none.
        { "never answers the close", Behaviour::deafAfterIntro, true, 1900.0, 3500.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        results.clear();
        TestHostServer host;
        host.setBehaviours ({ c.behaviour });
        auto link = std::make_unique<comm::WebSocketManager> (state, host.port());

        link->invoke ("OV_T", "fetch", {}, recordAs ("fetch"), std::nullopt, std::nullopt, false);
        ASSERT_TRUE (runUntil ([&] { return host.connections() == 1 && storedToken().isNotEmpty() == c.opens; }));
        pumpFor (200);
        EXPECT_FALSE (received ("fetch"));

        const auto start = juce::Time::getMillisecondCounterHiRes();
        link.reset();
        const auto elapsed = juce::Time::getMillisecondCounterHiRes() - start;
        EXPECT_GE (elapsed, c.minMs);
        EXPECT_LT (elapsed, c.maxMs);
        EXPECT_TRUE (boxes.empty());
    }
}

TEST_F (WebSocketLink, ManagerThatNeverSentARequestNeverConnects)
{
    manager().closeSession();
    pumpFor (50);
    EXPECT_EQ (server.connections(), 0);
    EXPECT_FALSE (manager().isThreadRunning());
}

/** A reply whose result is a text of the given length, so its message is a little longer. */
static std::string replyOfSize (int msgId, std::uint64_t textLength)
{
    const auto empty = TestHostServer::replyText (msgId, "");
    const auto quotes = empty.find ("\"\"");
    return empty.substr (0, quotes + 1) + std::string (textLength, 'x') + empty.substr (quotes + 1);
}

// A large score's frame is tens of megabytes: far above the framework's default read limit.
TEST_F (WebSocketLink, RepliesOfTensOfMegabytesReachTheCallback)
{
#if defined(OV_TEST_SANITIZED)
    GTEST_SKIP() << "a sanitizer makes building and sending a frame this large take minutes; plain builds run it";
#endif
    constexpr std::uint64_t size = 24u * 1024u * 1024u;
    server.setReplier ([] (const TestHostServer::Request& r)
    {
        return std::optional (r.method == "fetch" ? replyOfSize (r.msgId, size) : TestHostServer::replyText (r.msgId, r.arg));
    });

    manager().invoke ("OV_T", "fetch", {}, recordAs ("fetch"), std::nullopt, std::nullopt, false);

    ASSERT_TRUE (runUntil ([&] { return received ("fetch"); }));
    EXPECT_EQ ((std::uint64_t) results["fetch"].toString().length(), size);

    // The connection reads on after the large reply has been let go.
    manager().invoke ("OV_T", "poll", "small", recordAs ("poll"), std::nullopt, std::nullopt, false);
    ASSERT_TRUE (runUntil ([&] { return received ("poll"); }));
    EXPECT_EQ (results["poll"].toString(), "small");
}

// A message above the cap cannot be read, and the connection ends with it: every awaited request
// learns why at once instead of waiting for replies that can no longer come, and the next request
// connects again. Only the frame's header comes, announcing a payload above the cap, and the link
// refuses it there: building and sending the payload would race the requests' own waits on a
// loaded machine.
TEST_F (WebSocketLink, AReplyAboveTheCapIsRefusedAndEveryAwaitedRequestLearnsWhy)
{
    server.setReplier ([this] (const TestHostServer::Request& r) -> std::optional<std::string>
    {
        if (r.method == "huge")
            server.sendFrameHeaderToLatest (comm::wire::maxMessageBytes + 1);
        if (r.method == "huge" || r.method == "held")
            return std::nullopt;
        return TestHostServer::replyText (r.msgId, "fine");
    });

    manager().invoke ("OV_T", "held", {}, recordAs ("held"), std::nullopt, std::nullopt, false);
    manager().invoke ("OV_T", "huge", {}, recordAs ("huge"), std::nullopt, std::nullopt, false);

    ASSERT_TRUE (runUntil ([&] { return received ("held") && received ("huge"); }));
    for (const auto* name : { "held", "huge" })
        EXPECT_EQ (results[name].getProperty ("error", {}).toString(),
                   "The reply from Sibelius is larger than the 256 MB the kit accepts.") << name;
    EXPECT_TRUE (boxes.empty());

    manager().invoke ("OV_T", "after", {}, recordAs ("after"), std::nullopt, std::nullopt, false);
    ASSERT_TRUE (runUntil ([&] { return received ("after"); }));
    EXPECT_EQ (results["after"].toString(), "fine");
    EXPECT_EQ (server.connections(), 2);
}

//==============================================================================
TEST (WireProtocol, TokenIsEscapedInTheIntro)
{
    for (const juce::String token : { "{plain-guid}", "with \"quote\"", "back\\slash" })
    {
        const auto intro = comm::wire::makeIntro (token);
        const auto parsed = juce::JSON::parse (juce::String::fromUTF8 (intro.data(), (int) intro.size()));
        EXPECT_EQ (parsed.getProperty ("sessionToken", {}).toString(), token);
        EXPECT_FALSE (parsed.hasProperty ("plugins"));
    }
}
} // namespace ov::test
