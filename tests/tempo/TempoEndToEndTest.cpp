// Tempo gestures of the real tool sent over the kit's host link to the strict stand-in running the
// main product's host plug-in, checked in the stand-in's score.
#include "LinkSender.h"
#include "LumivarHost.h"
#include "TempoFixture.h"

#include "core/IProductMessageHandler.h"
#include "hostsim/connect/ConnectServer.h"
#include "products/lmv/model/ScoreReader.h"

namespace
{
using ov::test::json;

struct NoProducts : IProductMessageHandler
{
    void processHostMessageStr (juce::String, juce::String, juce::String) override {}
};

class TempoEndToEnd : public ov::test::LumivarHost
{
protected:
    TempoEndToEnd()
    {
        EXPECT_EQ (server.start (0), juce::String());
        link = std::make_unique<comm::Comm> (AppState(), &products, server.port());
        sender = std::make_unique<ov::test::LinkSender> (*link);
        openScoreJson (R"({"bars": [1024, 1024, 1024, 1024, 1024, 1024], "staves": [{"fullName": "Flute"}],
            "system": [{"bar": 1, "type": "SystemTextItem", "position": 0, "styleId": "text.system.tempo", "text": "q=100"}],
            "selection": {"staves": [1], "firstBar": 1, "lastBar": 6}})");
        scene = std::make_unique<ov::test::TempoScene> (*sender, 0);
        EXPECT_TRUE (lmv::ScoreReader (scene->product.score).read (takeWorkingScore(), lmv::ScoreReader::fullRead));
        scene->setTempoState (lmv::sid::chompMode, false);
    }

    ~TempoEndToEnd() override
    {
        scene.reset();
        link->shutdown();
        link.reset();
        server.stop();
    }

    /** The tempo texts of the system staff in a bar, as "<position> <text>". */
    juce::StringArray tempoTextsOf (int bar) const
    {
        juce::StringArray found;
        for (const auto& t : textsOf (0, bar))
            if (t.contains ("q="))
                found.add (t);
        return found;
    }

    bool repliesArrived (size_t count) { return scene->product.playLineRequests.size() >= count; }

    hostsim::ConnectServer server { host };
    NoProducts products;
    std::unique_ptr<comm::Comm> link;
    std::unique_ptr<ov::test::LinkSender> sender;
    std::unique_ptr<ov::test::TempoScene> scene;
};

TEST_F (TempoEndToEnd, ADragWritesTempoTextsAndARightDragTakesThemOut)
{
    ASSERT_EQ (ov::test::describe (scene->product.curve()).size(), 1u); // the user's "q=100"
    EXPECT_FLOAT_EQ (scene->product.curve().getStepTempoAt ({ 4, 0 }), 100.0f);

    // A stroke over the first half of bar 3 at 150 BPM, on the default sixteenth grid.
    scene->gesture ({ scene->at (3, 0, 150), scene->at (3, 256, 150), scene->at (3, 512, 150) });
    const auto sentAt = juce::Time::getMillisecondCounter();
    ASSERT_EQ (sender->of ("editTempoCurve").size(), 1u);
    EXPECT_FALSE (sender->sent.back().limited);

    // The reply asks for the play line at once, the follow-up 500 ms after the send.
    ASSERT_TRUE (ov::test::runUntil ([this] { return repliesArrived (2); }));
    const auto& asked = scene->product.playLineRequests;
    EXPECT_LT (asked[0] - sentAt, 400u);
    EXPECT_GE (asked[1] - sentAt, 495u);
    EXPECT_LT (asked[1] - sentAt, 1500u);

    const auto written = tempoTextsOf (3);
    juce::StringArray positions;
    for (const auto& t : written)
    {
        positions.add (t.upToFirstOccurrenceOf (" ", false, false));
        EXPECT_TRUE (t.contains ("q=150")) << t;
    }
    positions.sortNatural();
    EXPECT_EQ (positions.joinIntoString (","), "0,256,512");
    EXPECT_EQ (tempoTextsOf (1).size(), 1); // the user's mark stays as it was

    scene->gesture ({ scene->at (3, 768, 150), scene->at (2, 512, 150) }, juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ (sender->of ("eraseTempoCurve").size(), 1u);
    EXPECT_EQ (ov::test::describe (scene->product.curve()).size(), 1u);
    ASSERT_TRUE (ov::test::runUntil ([this] { return repliesArrived (4); }));
    EXPECT_TRUE (tempoTextsOf (3).isEmpty()) << tempoTextsOf (3).joinIntoString (" | ");
    EXPECT_EQ (tempoTextsOf (1).size(), 1);
}
} // namespace
