// Play, stop, scrub and the play-line poll over the kit's host link, answered by the stand-in
// running the main product's host plug-in.
#include "LinkSender.h"
#include "LumivarHost.h"

#include "core/IProductMessageHandler.h"
#include "hostsim/connect/ConnectServer.h"
#include "products/lmv/transport/TransportMgr.h"

namespace
{
// Drives the transport manager over the kit's link and checks both ends: the requests the sender
// recorded with their times, and what the simulated host plays and shows. Play starts the host and
// a poll whose replies move the play line in the shared Transport; stop ends the poll and repeats
// its request; a scrub sets the lines at once and then tells the host. The tests run the message
// loop themselves, since replies and repeats arrive through it. This handler ignores the messages
// it is given.
struct NoProducts : IProductMessageHandler
{
    void processHostMessageStr (juce::String, juce::String, juce::String) override {}
};

class TransportLink : public ov::test::LumivarHost
{
protected:
    // The server is started before the link, which needs its port number. The sender keeps a
    // reference to the link and the manager sends through the sender, so they are built in that
    // order.
    TransportLink()
    {
        EXPECT_EQ (server.start (0), juce::String());
        link = std::make_unique<comm::Comm> (AppState(), &products, server.port());
        sender = std::make_unique<ov::test::LinkSender> (*link);
        openScoreFixture ("suite.json");
        takeWorkingScore();
        manager = std::make_unique<lmv::TransportMgr> (*sender, [] { return KitShellKind::desktopApp; }, transport);
    }

    // Takes down in reverse: the manager goes while the sender and link it uses still exist, and
    // the link is shut down before the server it talks to stops.
    ~TransportLink() override
    {
        manager.reset();
        link->shutdown();
        link.reset();
        server.stop();
    }

    /** For a wait that gives up: what the link sent and the host played and showed. */
    std::string linkAndHost()
    {
        juce::StringArray requests, played, shown;
        juce::String last;
        int repeats = 0;
        // The poll asks every few milliseconds: a run of one request is told once, with its count.
        const auto endRun = [&] { if (repeats > 0) requests.add (last + (repeats > 1 ? " x" + juce::String (repeats) : juce::String())); };
        for (const auto& s : sender->sent)
        {
            const auto request = s.method + (s.args["transportAction"].isVoid() ? juce::String() : " " + s.args["transportAction"].toString());
            // A play followed by twelve polls reads "transport Play | updatePlaybackLinePosition
            // x12".
            if (request != last)
            {
                endRun();
                last = request;
                repeats = 0;
            }
            ++repeats;
        }
        // The loop closes a run only when a different request follows, so the last one is closed
        // here. With nothing sent, repeats is still 0 and nothing is added.
        endRun();
        for (const auto& staves : host.plays())
        {
            juce::StringArray numbers;
            for (const auto staff : staves)
                numbers.add (juce::String (staff));
            played.add ("staves " + numbers.joinIntoString (","));
        }
        for (const auto& box : host.messageBoxes())
            shown.add (box.text);
        const auto listed = [] (const juce::StringArray& a) { return a.isEmpty() ? juce::String ("none") : a.joinIntoString (" | "); };
        return ("sent " + listed (requests) + "; " + juce::String (sender->replyCount()) + " replies; the host "
                + (host.isPlaying() ? "plays" : "does not play") + ", played " + listed (played) + ", showed " + listed (shown))
            .toStdString();
    }

    /** Runs the message loop for a while. */
    static void pump (int ms) { ov::test::runUntil ([] { return false; }, ms); }

    hostsim::ConnectServer server { host };
    NoProducts products;
    std::unique_ptr<comm::Comm> link;
    std::unique_ptr<ov::test::LinkSender> sender;
    lmv::Transport transport;
    std::unique_ptr<lmv::TransportMgr> manager;
};

TEST_F (TransportLink, PlayStartsTheHostAndThePollMovesThePlayLine)
{
    manager->sendPlay();
    ASSERT_TRUE (ov::test::runUntil ([this] { return host.isPlaying(); }, [this] { return linkAndHost(); }));
    EXPECT_TRUE (manager->getUpdater().isPolling());

    host.advancePlayback (1500);
    const auto hostLine = host.playbackLine();
    ASSERT_TRUE (ov::test::runUntil ([&] { return transport.getPlayLinePoser() == lmv::Poser (hostLine.first, hostLine.second); }, [this] { return linkAndHost(); }))
        << "kit " << transport.getPlayLinePoser().toString() << ", host " << hostLine.first << "," << hostLine.second;
    EXPECT_TRUE (transport.getTree().hasProperty ("timeMillis"));

    // The poll asks about ten times a second, limited; the play itself was not limited.
    pump (500);
    const auto polls = sender->of ("updatePlaybackLinePosition");
    // Ten a second gives about 5 in the 500 ms, plus those sent during the waits above; 3 and 8
    // leave slack both ways.
    EXPECT_GE (polls.size(), 3u);
    EXPECT_LE (polls.size(), 8u);
    for (const auto& p : polls)
        EXPECT_TRUE (p.limited);
    EXPECT_FALSE (sender->of ("transport", "Play").at (0).limited);
    // Starting to play dropped the pending replies once, and the polls since then have not done so
    // again.
    EXPECT_EQ (sender->discards, 1);
}

TEST_F (TransportLink, PlayWithTheEditorsScoreClosedPlaysNoOtherScoreAndSaysSo)
{
    // This score has bars, a staff and a selection of its own, so it is a plausible target should
    // the play request fall through to the score in front.
    const auto other = home.path().getChildFile ("B.sib");
    ASSERT_TRUE (other.replaceWithText (R"({"bars": [1024, 1024], "staves": [{"fullName": "X"}], "selection": {"staves": [1], "firstBar": 1, "lastBar": 2}})"));
    ASSERT_EQ (host.openAnotherScoreFile (other.getFullPathName()), juce::String());
    ASSERT_TRUE (host.closeScoreWindows (host.openScoreObjects().front(), false));

    manager->sendPlay();
    ASSERT_TRUE (ov::test::runUntil ([this] { return ! host.messageBoxes().empty(); }, [this] { return linkAndHost(); }));
    EXPECT_EQ (host.messageBoxes()[0].text, "The score this panel works on is no longer open in Sibelius: open it and start the tool from it again.");
    EXPECT_FALSE (host.isPlaying());
    EXPECT_TRUE (host.plays().empty()) << "the score in front is not the editor's";
}

TEST_F (TransportLink, StopEndsThePollAndIsSentAgainTwiceAfter200Ms)
{
    manager->sendPlay();
    ASSERT_TRUE (ov::test::runUntil ([this] { return host.isPlaying(); }, [this] { return linkAndHost(); }));
    pump (200);

    const auto before = juce::Time::getMillisecondCounter();
    manager->sendStop();
    // Bounds how long sendStop() may hold its caller while the poll is running. Polling must
    // already be over when the call returns.
    EXPECT_LE (juce::Time::getMillisecondCounter() - before, 260u);
    EXPECT_FALSE (manager->getUpdater().isPolling());
    // Counted as soon as the stop returns, as the baseline for the last check that no further poll
    // goes out.
    const auto pollsAtStop = sender->of ("updatePlaybackLinePosition").size();

    ASSERT_TRUE (ov::test::runUntil ([this] { return sender->of ("transport", "Stop").size() >= 3u; }, [this] { return linkAndHost(); }));
    pump (300); // and no more
    EXPECT_FALSE (host.isPlaying());
    const auto stops = sender->of ("transport", "Stop");
    ASSERT_EQ (stops.size(), 3u);
    for (size_t i = 1; i < stops.size(); ++i)
    {
        // The nominal gap is 200 ms; 190 allows for clock rounding and 400 for a busy message
        // loop. The unsigned subtraction stays correct if the millisecond counter wraps.
        EXPECT_GE (stops[i].atMs - stops[i - 1].atMs, 190u);
        EXPECT_LE (stops[i].atMs - stops[i - 1].atMs, 400u);
    }
    EXPECT_EQ (sender->of ("updatePlaybackLinePosition").size(), pollsAtStop); // a poll posted before the stop is dropped
}

TEST_F (TransportLink, ALaterStopOrAPlayEndsTheEarlierRepeats)
{
    struct Case
    {
        const char* name;
        // Runs 100 ms after the first stop, before its first repeat is due at 200 ms, so neither
        // repeat has gone out yet.
        std::function<void (lmv::TransportMgr&)> after100Ms;
        // The total of Stop requests expected in the case. After a play it stays at 1, since both
        // repeats are dropped.
        size_t stops;
    };
    const Case cases[] = {
        { "second stop", [] (lmv::TransportMgr& m) { m.sendStop(); }, 4u },  // 1 + (1 + 2)
        { "play", [] (lmv::TransportMgr& m) { m.sendPlay(); }, 1u },
    };
    for (const auto& c : cases)
    {
        // The expected counts are absolute, so each case starts with an empty record.
        sender->sent.clear();
        manager->sendStop();
        pump (100);
        c.after100Ms (*manager);
        ASSERT_TRUE (ov::test::runUntil ([&] { return sender->of ("transport", "Stop").size() >= c.stops; }, [this] { return linkAndHost(); })) << c.name;
        // The wait above returns as soon as the count is reached. Repeats left over from the first
        // stop would fall due 100 and 300 ms after the second action, inside this time.
        pump (500); // and no more
        EXPECT_EQ (sender->of ("transport", "Stop").size(), c.stops) << c.name;
        // A last stop and its two repeats, so that none of them reaches the next case.
        manager->sendStop();
        ASSERT_TRUE (ov::test::runUntil ([&] { return sender->of ("transport", "Stop").size() == c.stops + 3; }, [this] { return linkAndHost(); })) << c.name;
    }
}

TEST_F (TransportLink, ScrubMovesBothLinesAndStops)
{
    // The checks up to the first wait run without the message loop, so they show that both lines
    // and the request are set within the call, before the host can answer.
    manager->scrubPlayLineTo ({ 2, 256 });
    EXPECT_EQ (transport.getPlayFromPoser(), lmv::Poser (2, 256));
    EXPECT_EQ (transport.getPlayLinePoser(), lmv::Poser (2, 256));
    EXPECT_EQ ((int) transport.getTree()["playStatus"], 2);
    ASSERT_EQ (sender->of ("setPlayLinePos").size(), 1u);
    EXPECT_EQ (sender->of ("setPlayLinePos")[0].args["dataStr"].toString(), "2,256");
    ASSERT_TRUE (ov::test::runUntil ([this] { return host.playbackLine() == std::make_pair (2, 256); }, [this] { return linkAndHost(); }));
    // The host's answer arrives and is applied.
    ASSERT_TRUE (ov::test::runUntil ([this] { return sender->replyCount() >= 1; }, [this] { return linkAndHost(); }));
    // Checked again because applying the host's answer could have moved the line.
    EXPECT_EQ (transport.getPlayLinePoser(), lmv::Poser (2, 256));

    // A bar outside the score: the host answers false and the kit's line stays where the scrub put it.
    const auto replies = sender->replyCount();
    manager->scrubPlayLineTo ({ 999, 0 });
    ASSERT_TRUE (ov::test::runUntil ([&] { return sender->replyCount() > replies; }, [this] { return linkAndHost(); }));
    EXPECT_EQ (transport.getPlayLinePoser(), lmv::Poser (999, 0));
}

TEST_F (TransportLink, RemovingTheManagerMidPollEndsTheThreadAndItsPostedCalls)
{
    manager->sendPlay();
    ASSERT_TRUE (ov::test::runUntil ([this] { return host.isPlaying(); }, [this] { return linkAndHost(); }));
    pump (250);
    const auto before = juce::Time::getMillisecondCounter();
    manager.reset();
    EXPECT_LE (juce::Time::getMillisecondCounter() - before, 260u);
    // Taken after the removal, so anything the manager sends while being destroyed belongs to the
    // baseline.
    const auto sentAtRemoval = sender->sent.size();
    // Longer than the 200 and 400 ms at which stop repeats would fall due.
    pump (600); // posted polls, replies and stop repeats find nothing to reach
    EXPECT_EQ (sender->sent.size(), sentAtRemoval);
}

TEST_F (TransportLink, AOneOffRequestWhileStoppedSetsThePlayLineDirectly)
{
    // The line is set at the host only, so the kit can learn 3,512 from the reply alone.
    host.setPlaybackLine (3, 512);
    manager->getUpdater().requestPosition();
    ASSERT_TRUE (ov::test::runUntil ([this] { return transport.getPlayLinePoser() == lmv::Poser (3, 512); }, [this] { return linkAndHost(); }));
    ASSERT_EQ (sender->of ("updatePlaybackLinePosition").size(), 1u);
    // Unlike the polls, a one-off request is sent without the limit, and it does not start
    // polling.
    EXPECT_FALSE (sender->of ("updatePlaybackLinePosition")[0].limited);
    EXPECT_FALSE (manager->getUpdater().isPolling());
}
} // namespace
