// A stroke in an automation lane and a drag in a velocity lane, sent through the kit's host link
// to the strict stand-in running the product's plug-in; the stand-in's score shows the result.
#include "LaneFixture.h"
#include "LinkSender.h"
#include "LumivarHost.h"

#include "core/IProductMessageHandler.h"
#include "hostsim/connect/ConnectServer.h"
#include "products/lmv/curves/automation/AuCon.h"
#include "products/lmv/curves/velocity/VelocityLane.h"
#include "products/lmv/model/KeyEditorContext.h"
#include "products/lmv/model/ScoreReader.h"
#include "products/lmv/state/ScoreIds.h"

namespace
{
using ov::test::mouseAt;

struct NoProducts : IProductMessageHandler
{
    void processHostMessageStr (juce::String, juce::String, juce::String) override {}
};

class LanesThroughTheHost : public ov::test::LumivarHost
{
protected:
    LanesThroughTheHost()
    {
        EXPECT_EQ (server.start (0), juce::String());
        link = std::make_unique<comm::Comm> (AppState(), &products, server.port());
        sender = std::make_unique<ov::test::LinkSender> (*link);
        lumivar.product.forward = sender.get();
        openScoreJson (R"({"bars": [1024, 1024, 1024, 1024], "staves": [
            {"fullName": "Flute", "objects": [
                {"bar": 2, "type": "NoteRest", "position": 0, "duration": 256, "notes": [{"pitch": 67}]},
                {"bar": 2, "type": "NoteRest", "position": 256, "duration": 256, "notes": [{"pitch": 69}]}]}],
            "selection": {"staves": [1], "firstBar": 1, "lastBar": 4}})");
        lmv::ScoreReader reader (lumivar.score);
        EXPECT_TRUE (reader.read (takeWorkingScore(), lmv::ScoreReader::fullRead)) << reader.getLastError();
        context = std::make_unique<lmv::KeyEditorContext> (lumivar.score, nullptr);
        lumivar.tabs.reload();
    }

    ~LanesThroughTheHost() override
    {
        link->shutdown();
        link.reset();
        server.stop();
    }

    lmv::Staff firstStaff()
    {
        for (const auto& track : lumivar.score.getTrackList())
            for (const auto& child : track)
                if (child.hasType (lmv::sid::STAFF))
                    return lmv::Staff (child);
        ADD_FAILURE() << "no staff read";
        return lmv::Staff (juce::ValueTree (lmv::sid::STAFF));
    }

    /** The stand-in's controller-7 texts of staff 1 in a bar as "<position> <mark> <value>": mark "-" for
        a node, "." for an inner step of a ramp. Size and font codes are left out. */
    juce::StringArray controllerTexts (int bar)
    {
        juce::StringArray found;
        for (const auto& t : textsOf (1, bar))
        {
            const int at = t.indexOf ("C7,");
            if (at > 0)
                found.add (t.upToFirstOccurrenceOf (" ", false, false) + " " + t.substring (at - 1, at) + " "
                           + t.fromLastOccurrenceOf ("\\", false, false).fromLastOccurrenceOf (",", false, false));
        }
        return found;
    }

    hostsim::ConnectServer server { host };
    NoProducts products;
    std::unique_ptr<comm::Comm> link;
    std::unique_ptr<ov::test::LinkSender> sender;
    ov::test::LaneFixture::Lumivar lumivar;
    std::unique_ptr<lmv::KeyEditorContext> context;
};

TEST_F (LanesThroughTheHost, StrokeWritesControllerTextsAndVelocityDragSetsThePlayedVelocity)
{
    lmv::au::AuCon automation (firstStaff(), lumivar, context->laneContext);
    automation.setSize (640, 100);
    automation.showControl (3); // VOL, controller 7
    auto& lane = *automation.getLane (3);
    // From bar 1 at 64 (value 63) to bar 2 at 512 (value 107): a ramp over the bar line.
    lane.mouseDown (mouseAt (lane, 10, 50));
    lane.mouseDrag (mouseAt (lane, 240, 20));
    lane.mouseUp (mouseAt (lane, 240, 20, 0));
    ASSERT_EQ (sender->of ("editCurve").size(), 1u);
    EXPECT_TRUE (sender->of ("editCurve")[0].args["dataStr"].toString().endsWith (";1:64,63,1#2:512,107,1"));
    ASSERT_TRUE (ov::test::runUntil ([this] { return controllerTexts (2).contains ("512 - 107"); }))
        << textsOf (1, 2).joinIntoString ("|");
    const auto first = controllerTexts (1);
    EXPECT_EQ (first[0], "64 - 63");
    // One inner step per value between the two nodes, over both bars.
    EXPECT_EQ (first.size() + controllerTexts (2).size(), 2 + (107 - 63 - 1));
    EXPECT_TRUE (first.contains ("97 . 64"));

    // Erasing the whole stroke leaves none of its texts.
    lane.mouseDown (mouseAt (lane, 5, 50, juce::ModifierKeys::rightButtonModifier));
    lane.mouseDrag (mouseAt (lane, 260, 50, juce::ModifierKeys::rightButtonModifier));
    lane.mouseUp (mouseAt (lane, 260, 50, 0));
    ASSERT_EQ (sender->of ("eraseCurve").size(), 1u);
    ASSERT_TRUE (ov::test::runUntil ([this] { return controllerTexts (1).isEmpty() && controllerTexts (2).isEmpty(); }))
        << textsOf (1, 1).joinIntoString ("|") << " / " << textsOf (1, 2).joinIntoString ("|");

    lmv::VelocityLane velocity (firstStaff(), lumivar, context->laneContext);
    velocity.setSize (640, 100);
    auto& vel = velocity.getContainer().getLane();
    // Both notes of bar 2 (x 160 and 200), the second at the higher value.
    vel.mouseDown (mouseAt (vel, 165, 50));
    vel.mouseDrag (mouseAt (vel, 205, 25));
    vel.mouseUp (mouseAt (vel, 205, 25, 0));
    ASSERT_EQ (sender->of ("noteVel").size(), 1u);
    const auto played = [this] (int index) { return objectsOf (1, 2, "NoteRest")[index]["notes"][0]; };
    ASSERT_TRUE (ov::test::runUntil ([&] { return (bool) played (1)["useOriginalVelocity"]; }))
        << sender->of ("noteVel")[0].args["dataStr"].toString();
    EXPECT_EQ (played (0)["originalVelocity"], juce::var (63));
    EXPECT_EQ (played (1)["originalVelocity"], juce::var (95));
}
} // namespace
