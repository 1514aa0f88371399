// Hit points edited on the kit's ruler reach the stand-in's score over the kit's host link, and
// the host's replies come back into the kit's list.
#include "JsonShape.h"
#include "LinkSender.h"
#include "LumivarHost.h"
#include "RulerFixture.h"

#include "core/IProductMessageHandler.h"
#include "hostsim/connect/ConnectServer.h"
#include "products/lmv/model/HostJson.h"
#include "products/lmv/model/ScoreReader.h"

namespace
{
struct NoProducts : IProductMessageHandler
{
    void processHostMessageStr (juce::String, juce::String, juce::String) override {}
};

class HitPointsEndToEnd : public ov::test::LumivarHost, public ov::test::RulerRig
{
protected:
    HitPointsEndToEnd()
    {
        EXPECT_EQ (server.start (0), juce::String());
        link = std::make_unique<comm::Comm> (AppState(), &products, server.port());
        sender = std::make_unique<ov::test::LinkSender> (*link);
        openScoreFixture ("suite.json");
        lmv::ScoreReader reader (product.score);
        EXPECT_TRUE (reader.read (takeWorkingScore(), lmv::ScoreReader::fullRead)) << reader.getLastError();
        product.sender = sender.get();
        makeRuler();
    }

    ~HitPointsEndToEnd() override
    {
        ruler.reset();
        link->shutdown();
        link.reset();
        server.stop();
    }

    /** The labels of the host's hit points, in its order. */
    juce::StringArray hostLabels() const
    {
        juce::StringArray labels;
        const auto dump = host.dumpScore();
        for (const auto& hp : ov::test::elementsOf (dump["hitPoints"]))
            labels.add (hp["label"].toString());
        return labels;
    }

    /** The host's hit points in a fresh score frame, read as the kit reads them: "bar,pos label". */
    juce::StringArray hostPlaces()
    {
        juce::StringArray places;
        const auto frame = takeWorkingScore();
        for (const auto& hp : ov::test::elementsOf (frame["hitPointList"]))
            places.add (hp["bar"].toString() + "," + hp["position"].toString() + " " + lmv::hostjson::unescapeHostText (hp["label"].toString()));
        return places;
    }

    juce::StringArray kitPlaces() const
    {
        juce::StringArray places;
        for (const auto& label : ruler->getLabels())
            places.add (label->hitPoint->getPoser().toString() + " " + label->hitPoint->getLabel());
        return places;
    }

    bool kitMatchesHost()
    {
        return ov::test::runUntil ([this] { return kitPlaces() == hostPlaces(); });
    }

    hostsim::ConnectServer server { host };
    NoProducts products;
    std::unique_ptr<comm::Comm> link;
    std::unique_ptr<ov::test::LinkSender> sender;
};

TEST_F (HitPointsEndToEnd, AddRenameMoveAndDeleteReachTheHostsScore)
{
    const auto first = hostLabels();
    ASSERT_EQ (first.size(), 1);

    click ({ ruler->barPosToX (3, 256), 30.0f }, juce::ModifierKeys::shiftModifier);
    ASSERT_TRUE (ov::test::runUntil ([this] { return hostLabels().size() == 2; }));
    ASSERT_TRUE (kitMatchesHost()) << kitPlaces().joinIntoString (" | ") << " / " << hostPlaces().joinIntoString (" | ");
    auto* added = labelWithText ("New hit point");
    ASSERT_NE (added, nullptr);
    EXPECT_EQ (added->hitPoint->getPoser(), lmv::Poser (3, 256));
    ASSERT_TRUE (ov::test::runUntil ([this] { return labelWithText ("New hit point")->getForm() != nullptr; }))
        << "the add reply opens the new hit point's form";

    // Separators and escapes in a label reach the host as typed.
    const juce::String name = "Cue | 50% : a;b %3B";
    labelWithText ("New hit point")->getForm()->getEditor().setText (name, false);
    labelWithText ("New hit point")->getForm()->save();
    ASSERT_TRUE (ov::test::runUntil ([&] { return hostLabels().contains (name); })) << hostLabels().joinIntoString (" | ");
    ASSERT_TRUE (kitMatchesHost());

    // The reply made new labels: this one is lowered; a click lifts it, then it is dragged.
    click (labelWithText (name)->getBounds().getCentre());
    const auto target = ruler->xToPoser (labelWithText (name)->getLabelX() + 40.0f);
    ASSERT_TRUE (target.has_value());
    dragLabel (*labelWithText (name), 40.0f);
    ASSERT_TRUE (ov::test::runUntil ([&] { return hostPlaces().contains (target->toString() + " " + name); }))
        << hostPlaces().joinIntoString (" | ");
    ASSERT_TRUE (kitMatchesHost());

    // Deleting both: the last delete leaves an empty list, which the kit takes.
    for (int left = 1; left >= 0; --left)
    {
        auto& label = *ruler->getLabels().front();
        click (label.getBounds().getCentre());
        ASSERT_NE (label.getForm(), nullptr);
        label.getForm()->del();
        ASSERT_TRUE (ov::test::runUntil ([&] { return hostLabels().size() == left; }));
        ASSERT_TRUE (ov::test::runUntil ([&] { return (int) ruler->getLabels().size() == left; })) << left;
    }
    EXPECT_EQ (sender->of ("addHitPoint").size(), 1u);
    EXPECT_EQ (sender->of ("editHitPoint").size(), 2u);
    EXPECT_EQ (sender->of ("deleteHitPoint").size(), 2u);
}

/** Passes requests on and counts the replies that came back. */
struct ReplyCounter final : IProductActionSender
{
    explicit ReplyCounter (IProductActionSender& innerToUse) : inner (innerToUse) {}

    void sendAction (WebSocketAction& action, bool limited) override
    {
        auto own = action.callback;
        action.callback = [this, own] (juce::var reply)
        {
            if (own)
                own (reply);
            ++replies;
        };
        inner.sendAction (action, limited);
        action.callback = std::move (own);
    }
    void sendActionLimited (WebSocketAction& action) override { sendAction (action, true); }
    void connectRequest (std::function<void (juce::var)> callback) override { inner.connectRequest (std::move (callback)); }
    void discardPendingReplies() override { inner.discardPendingReplies(); }

    IProductActionSender& inner;
    int replies = 0;
};

TEST_F (HitPointsEndToEnd, ARefusedRequestLeavesTheKitsList)
{
    ReplyCounter counter (*sender);
    product.sender = &counter;
    // A hit point the host no longer has: the host refuses to delete it.
    addHitPoint (7, 2, 0, "Gone in the host");
    const auto before = kitPlaces();
    ASSERT_EQ (before.size(), 2);
    click (labelWithText ("Gone in the host")->getBounds().getCentre());
    labelWithText ("Gone in the host")->getForm()->del();

    ASSERT_TRUE (ov::test::runUntil ([&counter] { return counter.replies == 1; }));
    EXPECT_EQ (kitPlaces(), before);
    EXPECT_NE (labelWithText ("Gone in the host")->getForm(), nullptr) << "nothing was rebuilt";
    EXPECT_EQ (hostLabels().size(), 1);
    EXPECT_EQ (product.playLineRequests, 0);
}
} // namespace
