// Requests of the kit's own host link, answered by the plug-in behind the stand-in's Connect server.
#include "LumivarHost.h"

#include "core/IProductMessageHandler.h"
#include "hostlink/Comm.h"
#include "products/lmv/model/Score.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/ScoreReader.h"
#include "hostsim/connect/ConnectServer.h"

#include <optional>

namespace
{
using ov::test::json;

// Fills the handler that Comm is given and drops what arrives there; these tests look at the
// callbacks of their own requests.
struct NoProducts : IProductMessageHandler
{
    void processHostMessageStr (juce::String, juce::String, juce::String) override {}
};

// Turns a frame into the XML text of the tree built from it, so two frames count as equal when the
// reader makes the same tree of them, even if their JSON is laid out differently.
juce::String readIntoTree (const juce::var& frame)
{
    lmv::Score score { juce::ValueTree (lmv::sid::SCORE) };
    lmv::ScoreReader reader { score };
    EXPECT_TRUE (reader.read (frame, lmv::ScoreReader::fullRead)) << reader.getLastError();
    return score.getTree().toXmlString (juce::XmlElement::TextFormat().withoutHeader());
}

class KitLink : public ov::test::LumivarHost
{
protected:
    KitLink()
    {
        // The server has to run before the link is made, because the link needs the port number.
        // An empty string from start() means success.
        EXPECT_EQ (server.start (0), juce::String());
        link = std::make_unique<comm::Comm> (AppState(), &products, server.port());
    }

    ~KitLink() override
    {
        // The link goes down while the server still runs, the reverse of the order in the
        // constructor.
        link->shutdown();
        link.reset();
        server.stop();
    }

    /** Sends the request as the product does and waits for its callback; empty when none came. */
    std::optional<juce::var> send (const juce::String& method, const juce::var& arg, int waitMs = 5000)
    {
        // The callback fills this local variable while runUntil waits, so an answer of false and
        // no answer at all stay distinguishable.
        std::optional<juce::var> result;
        link->invokePlugin ("OV_Lumivar", method, arg, [&result] (juce::var v) { result = v; }, false);
        ov::test::runUntil ([&result] { return result.has_value(); }, waitMs);
        return result;
    }

    // Declared before the link, so that the server and the handler outlive it on destruction.
    hostsim::ConnectServer server { host };
    NoProducts products;
    std::unique_ptr<comm::Comm> link;
};
} // namespace

TEST_F (KitLink, AMissingFieldShowsTheMessageAndSendsNoReply)
{
    const auto before = host.messageBoxes().size();
    // No answer is the expected result here, so the wait runs its full length; hence the shorter
    // limit.
    EXPECT_FALSE (send ("retrieveScore", json ("{}"), 1500).has_value());
    ASSERT_EQ (host.messageBoxes().size(), before + 1);
    EXPECT_EQ (host.messageBoxes().back().text, "An error occured. Argument 'dataStr' could not be found.");

    // The link goes on serving: the next request is answered.
    const auto next = send ("setPlayLinePos", json (R"({"dataStr": "1,0"})"));
    ASSERT_TRUE (next.has_value());
    // No score is open, so the request itself is turned down with false; what counts is that an
    // answer came.
    EXPECT_FALSE ((bool) *next);
}

TEST_F (KitLink, RetrievedFrameReadsIntoTheSameTreeAsTheHandWrittenOne)
{
    openScoreFixture ("suite.json");
    const auto frame = send ("retrieveScore", json (R"({"dataStr": "", "includeTempoCurve": true})"));
    ASSERT_TRUE (frame.has_value() && frame->isObject());
    EXPECT_EQ (readIntoTree (*frame), readIntoTree (juce::JSON::parse (fixture ("suite-frame.json"))));

    const auto dump = host.dumpScore();
    // Retrieving does more than read: it also sets the playback line and asks for a redraw.
    EXPECT_EQ (dump["playback"]["bar"], juce::var (2));
    EXPECT_EQ (dump["playback"]["position"], juce::var (0));
    EXPECT_TRUE ((bool) dump["redraw"]);
    EXPECT_TRUE (host.messageBoxes().empty());
}
