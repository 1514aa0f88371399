// The three tempo messages: how drawing, erasing and restoring change the local curve, and the
// exact arguments they send.
#include "TempoFixture.h"

#include "products/lmv/curves/tempo/EditTempoCurve.h"
#include "products/lmv/curves/tempo/EraseTempoCurve.h"
#include "products/lmv/curves/tempo/RestoreMark.h"
#include "products/lmv/model/HostReplyAppliers.h"

namespace
{
using ov::test::describe;
using ov::test::tempoPoint;
using Points = std::vector<juce::String>;

// For comparing curves in which two points share a position and so have no defined order; it sorts
// its own copy.
Points sorted (Points points)
{
    std::sort (points.begin(), points.end());
    return points;
}

// Member order matters: the product keeps a reference to the sender and the action is built on the
// product, so they are declared in that order and destroyed in reverse. Tests that set no snapping
// or drawing state run on the defaults of the tempo state.
struct TempoMessages : ::testing::Test
{
    TempoMessages() { ov::test::addBars (product.score, 8); }

    lmv::actions::EditTempoCurve& edit()
    {
        // Built on first use and then kept, so successive strokes of a test run through one action
        // and also check that a commit leaves it ready for the next begin().
        if (! editAction)
            editAction = std::make_unique<lmv::actions::EditTempoCurve> (product.score, product);
        return *editAction;
    }

    void setSnapping (bool enabled, int ticks)
    {
        auto snapping = product.tempoState().getSnapping().getTree();
        snapping.setProperty (lmv::sid::enabled, enabled, nullptr);
        snapping.setProperty (lmv::sid::ticks, ticks, nullptr);
    }

    void setDrawing (bool chomp, const char* reachShape)
    {
        auto state = product.tempoState().getTree();
        state.setProperty (lmv::sid::chompMode, chomp, nullptr);
        state.setProperty (lmv::sid::nodeReachShape, reachShape, nullptr);
    }

    /** One stroke through the positions at one tempo, committed. */
    void stroke (std::initializer_list<lmv::Poser> positions, float value)
    {
        // An empty list still begins and commits, which is how a stroke without nodes is made.
        edit().begin();
        for (const auto& p : positions)
            edit().addPoint (p.barId, p.pos, value);
        edit().commit (sender);
    }

    ov::test::RecordingSender sender;
    ov::test::TempoProduct product { sender };
    std::unique_ptr<lmv::actions::EditTempoCurve> editAction;
};

TEST_F (TempoMessages, DrawnPositionFollowsSnapChompAndReachShape)
{
    struct Case
    {
        const char* name;
        bool snapOn;
        int snapTicks;
        bool chomp;
        const char* shape;
        lmv::Poser pointer;
        Points curve;
    };
    // Snapping rounds to the nearest multiple: 100 / 64 = 1.56 gives 128, 95 / 64 = 1.48 gives 64,
    // and 96 / 64 = 1.5 goes up to 128. With chomp the snapped position starts a cell one snap
    // step long: 300 on a 256 grid fills 256 to 512, and the 80 at its end is the level from
    // before the stroke. A ramp peaks one tick before the end, at 511, so it needs at least two
    // ticks. The last cell would end at 9,0, which an eight-bar score does not have.
    const Case cases[] = {
        { "100 snaps up to 128", true, 64, false, "J", { 2, 100 }, { "N@2,128=120 J" } },
        { "95 snaps down to 64", true, 64, false, "J", { 2, 95 }, { "N@2,64=120 J" } },
        { "a half cell rounds away from zero", true, 64, false, "R", { 2, 96 }, { "N@2,128=120 R" } },
        { "zero ticks do not snap", true, 0, false, "J", { 2, 95 }, { "N@2,95=120 J" } },
        { "snapping off", false, 64, false, "J", { 2, 95 }, { "N@2,95=120 J" } },
        { "jump chomp holds over the cell, then returns", true, 256, true, "J", { 2, 300 }, { "N@2,256=120 J", "N@2,512=80 J" } },
        { "ramp chomp climbs over the cell", true, 256, true, "R", { 2, 300 }, { "N@2,256=80 J", "N@2,511=120 R", "N@2,512=80 J" } },
        { "a one-tick ramp cell is two ticks long", false, 64, true, "R", { 2, 300 }, { "N@2,300=80 J", "N@2,301=120 R", "N@2,302=80 J" } },
        { "a cell that would run past the score adds nothing", true, 1024, true, "J", { 8, 100 }, {} },
    };
    for (const auto& c : cases)
    {
        product.curve().clearPoints();
        product.curve().setStartLevel (80.0);
        setSnapping (c.snapOn, c.snapTicks);
        setDrawing (c.chomp, c.shape);
        edit().begin();
        edit().addPoint (c.pointer.barId, c.pointer.pos, 120.0f);
        // Checked without a commit: addPoint alone has already changed the local curve.
        EXPECT_EQ (describe (product.curve()), c.curve) << c.name;
    }
}

TEST_F (TempoMessages, AStrokeReplacesTheNodesItPassesOver)
{
    setSnapping (false, 0);
    setDrawing (false, "J");
    for (int bar = 2; bar <= 5; ++bar)
        product.curve().putPoint (tempoPoint ("N", bar, 0, 60.0));
    // Bars 2, 3 and 4 start between the two positions, so their nodes go; the node at 5,0 is
    // overwritten, not doubled.
    stroke ({ { 1, 512 }, { 5, 0 } }, 150.0f);
    EXPECT_EQ (describe (product.curve()), (Points { "N@1,512=150 J", "N@5,0=150 J" }));

    // Nodes exactly at two consecutive positions stay; the one at the new position takes its value.
    product.curve().putPoint (tempoPoint ("N", 6, 0, 60.0));
    stroke ({ { 5, 0 }, { 6, 0 } }, 90.0f);
    EXPECT_EQ (describe (product.curve()), (Points { "N@1,512=150 J", "N@5,0=90 J", "N@6,0=90 J" }));
}

TEST_F (TempoMessages, EditPayloadCarriesTheStrokeTheAnchorsAndTheMutings)
{
    setSnapping (false, 0);
    setDrawing (false, "R");
    product.transport.setPlayLinePoser ({ 2, 512 });
    product.curve().setStartLevel (100.0);
    product.curve().putPoint (tempoPoint ("N", 1, 0, 100.0));
    product.curve().putPoint (tempoPoint ("M", 1, 512, 70.0, "J", "M", "1,512")); // muted: never an anchor
    product.curve().putPoint (tempoPoint ("N", 6, 0, 90.0, "R"));
    stroke ({ { 3, 0 }, { 3, 512 } }, 120.0f);
    // A second action that draws only 4,256. extendRange widens the span to send back to 3,0
    // without placing a node, so the nodes of the first stroke at 3,0 and 3,512 are sent again
    // from the curve.
    edit().begin();
    edit().addPoint (4, 256, 97.125f);
    edit().extendRange ({ 3, 0 }); // the same span as one stroke over all three
    edit().commit (sender);

    const auto sent = sender.of ("editTempoCurve");
    ASSERT_EQ (sent.size(), 2u);
    EXPECT_FALSE (sent[1].limited);
    // The anchors are the nearest unmuted points outside the span: 1,0, since 1,512 is muted, and
    // 6,0. The one before carries no reachShape. Values are rounded to two decimals, 97.125
    // becoming 97.13.
    EXPECT_EQ (sent[1].json(),
               R"({"playLinePoser": {"barId": 2, "pos": 512}, "markMutings": [], "edit": {)"
               R"("anchorBefore": {"barId": 1, "pos": 0, "val": 100.0}, )"
               R"("coreFrom": {"barId": 3, "pos": 0, "val": 120.0, "reachShape": "R"}, )"
               R"("coreTo": {"barId": 4, "pos": 256, "val": 97.13, "reachShape": "R"}, )"
               R"("anchorAfter": {"barId": 6, "pos": 0, "val": 90.0, "reachShape": "R"}, )"
               R"("bars": [{"barId": 3, "nodes": [{"pos": 0, "val": 120.0, "reachShape": "R"}, {"pos": 512, "val": 120.0, "reachShape": "R"}]}, )"
               R"({"barId": 4, "nodes": [{"pos": 256, "val": 97.13, "reachShape": "R"}]}]}})");
}

TEST_F (TempoMessages, AStrokeWithoutNodesSendsANullEditAndOneBeforeEverythingHasNoAnchorBefore)
{
    // The score has no bar 99, so nothing is drawn, yet the message still goes out with a null
    // edit. The play line was not set in this test, hence -1 for both of its fields.
    stroke ({ { 99, 0 } }, 120.0f);
    stroke ({}, 120.0f);
    ASSERT_EQ (sender.of ("editTempoCurve").size(), 2u);
    for (const auto& s : sender.of ("editTempoCurve"))
        EXPECT_EQ (s.json(), R"({"playLinePoser": {"barId": -1, "pos": -1}, "markMutings": [], "edit": null})");

    setSnapping (false, 0);
    setDrawing (false, "J");
    product.curve().putPoint (tempoPoint ("N", 4, 0, 60.0));
    stroke ({ { 2, 0 } }, 120.0f);
    const auto editArg = sender.sent.back().args["edit"];
    EXPECT_TRUE (editArg["anchorBefore"].isVoid());
    EXPECT_EQ ((int) editArg["anchorAfter"]["barId"], 4);
    EXPECT_FALSE (edit().isActive());
    edit().commit (sender); // an inactive action sends nothing
    EXPECT_EQ (sender.of ("editTempoCurve").size(), 3u);
}

TEST_F (TempoMessages, ClickingInsideARitardandoMutesItAndSendsItsProbesAsNodes)
{
    setSnapping (true, 64);
    setDrawing (false, "J");
    product.curve().putPoint (tempoPoint ("M", 3, 0, 100.0, "J", "P", "4,0"));
    // Probes at 3,256, 3,512, 3,768 and 4,0 with 95, 90, 85 and 80 BPM; the modulo turns the
    // fourth offset, 1024, into 0 of bar 4.
    for (int i = 1; i <= 4; ++i)
        product.curve().putPoint (tempoPoint ("P", i < 4 ? 3 : 4, (i * 256) % 1024, 100.0 - 5 * i, "R"));
    product.curve().putPoint (tempoPoint ("P", 4, 256, 50.0, "R")); // past the line's end: stays a probe

    // 300 / 64 = 4.69 snaps to 320, inside the mark's span. The probes up to and including its end
    // at 4,0 become nodes, so the ritardando's shape survives the muting.
    stroke ({ { 3, 300 } }, 130.0f);
    // The mark and the node left at its place share a position, in no defined order.
    EXPECT_EQ (sorted (describe (product.curve())), sorted (Points { "M~@3,0=100 J", "N@3,0=100 J", "N@3,256=95 R", "N@3,320=130 J",
                                                     "N@3,512=90 R", "N@3,768=85 R", "N@4,0=80 R", "P@4,256=50 R" }));
    const auto args = sender.sent.back().args;
    EXPECT_EQ (juce::JSON::toString (args["markMutings"], true), R"([{"barId": 3, "pos": 0, "mode": "mute"}])");
    // Bar 3 sends 256, 320, 512 and 768, bar 4 only 0. The node at 3,0 is left out of the bars
    // because it serves as the anchor before them.
    EXPECT_EQ (args["edit"]["bars"][0]["nodes"].size(), 4);
    EXPECT_EQ (args["edit"]["bars"][1]["nodes"].size(), 1);
    EXPECT_EQ ((int) args["edit"]["anchorBefore"]["pos"], 0); // the node left at the mark's place

    // A second stroke across the now muted line mutes nothing more.
    stroke ({ { 3, 600 } }, 110.0f);
    EXPECT_EQ (sender.sent.back().args["markMutings"].size(), 0);
}

TEST_F (TempoMessages, ErasePayloadBoundaries)
{
    struct Case
    {
        const char* name;
        std::vector<juce::ValueTree> points;
        lmv::Poser from, to;
        const char* json;
    };
    // A kept neighbour bounds the range as exclusive; where there is none, the outermost erased
    // node does so as inclusive. In the second case 5,0 and 6,512 go and nothing follows, so "to"
    // is 6,512. In the third only 3,0 goes and just a muted mark precedes it, so "from" is 3,0
    // itself. An unmuted mark or a probe can be the neighbour, and only "to" carries a reachShape.
    const Case cases[] = {
        { "kept neighbours are exclusive",
          { tempoPoint ("N", 3, 0, 80.0), tempoPoint ("N", 4, 0, 90.0), tempoPoint ("N", 6, 0, 95.0), tempoPoint ("N", 7, 0, 70.0, "R") },
          { 4, 0 }, { 6, 0 },
          R"({"playLinePoser": {"barId": 1, "pos": 256}, "from": {"barId": 3, "pos": 0, "val": 80.0, "boundary": "exclusive"}, )"
          R"("to": {"barId": 7, "pos": 0, "val": 70.0, "reachShape": "R", "boundary": "exclusive"}})" },
        { "nothing after the last node: the erased end is inclusive",
          { tempoPoint ("M", 2, 0, 80.0, "J", "P", "2,0"), tempoPoint ("N", 5, 0, 90.0, "R"), tempoPoint ("N", 6, 512, 95.0) },
          { 5, 0 }, { 8, 0 },
          R"({"playLinePoser": {"barId": 1, "pos": 256}, "from": {"barId": 2, "pos": 0, "val": 80.0, "boundary": "exclusive"}, )"
          R"("to": {"barId": 6, "pos": 512, "val": 95.0, "reachShape": "J", "boundary": "inclusive"}})" },
        { "muted marks are passed over",
          { tempoPoint ("M", 2, 0, 80.0, "J", "M", "2,0"), tempoPoint ("N", 3, 0, 90.0, "R"), tempoPoint ("M", 4, 0, 60.0, "J", "M", "4,0"),
            tempoPoint ("P", 5, 0, 65.0, "R") },
          { 2, 0 }, { 4, 512 },
          R"({"playLinePoser": {"barId": 1, "pos": 256}, "from": {"barId": 3, "pos": 0, "val": 90.0, "boundary": "inclusive"}, )"
          R"("to": {"barId": 5, "pos": 0, "val": 65.0, "reachShape": "R", "boundary": "exclusive"}})" },
    };
    product.transport.setPlayLinePoser ({ 1, 256 });
    for (const auto& c : cases)
    {
        sender.sent.clear();
        product.curve().clearPoints();
        // putPoint puts the given tree itself into the curve, and a ValueTree can have only one
        // parent; the copy keeps the table's points free.
        for (const auto& p : c.points)
            product.curve().putPoint (p.createCopy());
        lmv::actions::EraseTempoCurve erase (product.curve().getTree(), product);
        erase.begin();
        // The far end comes first, so the range has to grow backwards too.
        erase.extendTo (c.to);
        erase.extendTo (c.from);
        erase.commit (sender);
        ASSERT_EQ (sender.sent.size(), 1u) << c.name;
        EXPECT_EQ (sender.sent[0].json(), c.json) << c.name;
    }
}

TEST_F (TempoMessages, AnEraseOverMarksAndProbesOnlySendsNothing)
{
    product.curve().putPoint (tempoPoint ("M", 2, 0, 80.0, "J", "P", "3,0"));
    product.curve().putPoint (tempoPoint ("P", 2, 512, 75.0, "R"));
    lmv::actions::EraseTempoCurve erase (product.curve().getTree(), product);
    erase.begin();
    // The whole score is swept, but only nodes can be erased; the commit sends nothing and still
    // ends the action.
    erase.extendTo ({ 1, 0 });
    erase.extendTo ({ 8, 0 });
    EXPECT_FALSE (erase.hasErased());
    erase.commit (sender);
    EXPECT_TRUE (sender.sent.empty());
    EXPECT_FALSE (erase.isActive());
    EXPECT_EQ (product.curve().getCore().getNumChildren(), 2);
}

TEST_F (TempoMessages, RestoreMarkPayloadAndItsReplyReplacingTheDrawnNodes)
{
    auto mark = tempoPoint ("M", 3, 0, 100.0, "J", "M", "4,0");
    product.curve().putPoint (mark);
    for (int pos : { 0, 512 })
        product.curve().putPoint (tempoPoint ("N", 3, pos, 130.0));
    // Lies past the mark's end at 4,0, so the reply must leave it alone, while the nodes at 3,0
    // and 3,512 give way.
    product.curve().putPoint (tempoPoint ("N", 4, 512, 60.0));
    product.transport.setPlayLinePoser ({ 2, 0 });

    lmv::actions::RestoreMark restore (product);
    restore.begin();
    restore.commit (sender); // no mark: nothing
    EXPECT_TRUE (sender.sent.empty());
    EXPECT_FALSE (restore.isActive());

    restore.begin();
    restore.setMark (mark);
    EXPECT_EQ (mark[lmv::sid::muted].toString(), "P"); // plays again before any reply
    restore.commit (sender);
    ASSERT_EQ (sender.sent.size(), 1u);
    EXPECT_EQ (sender.sent[0].json(), R"({"playLinePoser": {"barId": 2, "pos": 0}, "mark": {"barId": 3, "pos": 0}})");

    // Passed on as JSON text in a string var, not as a parsed object. The probe comes without a
    // shape and is expected to be stored as "R".
    const auto reply = R"({"markCurve": [{"type": "M", "barNum": 3, "pos": 0, "val": 104, "spanDuration": 1024, "motionType": "S",
                                          "label": "rit.", "muted": "P"},
                                         {"type": "P", "barNum": 3, "pos": 512, "val": 90}],
                           "hitPointList": []})";
    EXPECT_TRUE (lmv::applyTempoCurveEditReply (juce::var (reply), product.score, [this] { product.requestPlayLinePosition(); }));
    EXPECT_EQ (describe (product.curve()), (Points { "M@3,0=104 J", "P@3,512=90 R", "N@4,512=60 J" }));
    EXPECT_EQ (product.curve().getCore().getChild (0), mark); // updated in place, not doubled
    EXPECT_EQ (product.playLineRequests.size(), 1u);
}
} // namespace
