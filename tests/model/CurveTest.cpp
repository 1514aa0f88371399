/*
 * Checks how controller and tempo curves keep, find, replace and remove their points, working
 * directly on small ValueTrees. The curves and nodes wrap shared trees, so a test can change a
 * child behind a curve's back and then see whether the curve still copes. Positions are compared
 * as "bar,pos" text in child order, which checks order and content at once. The controller tests
 * cover sorting, lookup, ranges and ramps; the tempo tests cover rounding, the separate slots for
 * muted and unmuted points, and the codes stored as text.
 */
#include <gtest/gtest.h>

#include "products/lmv/model/ControllerCurve.h"
#include "products/lmv/model/CurveNodeIndex.h"
#include "products/lmv/model/CurvePoint.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/TempoCurve.h"
#include "products/lmv/model/TempoPointCodes.h"
#include "products/lmv/model/WingNode.h"

using namespace lmv;

namespace
{
// Keeps the order of the input, so comparing the result also checks the sorting.
std::vector<juce::String> positionsOf (const std::vector<Node>& nodes)
{
    std::vector<juce::String> texts;
    for (const auto& n : nodes)
        texts.push_back (n.getPoser().toString());
    return texts;
}

// Reads each child's position straight from its properties without a Node, so it serves tempo
// points as well as controller nodes.
std::vector<juce::String> positionsOf (const juce::ValueTree& list)
{
    std::vector<juce::String> texts;
    for (const auto& n : list)
        texts.push_back (Poser::fromTree (n).toString());
    return texts;
}

// Turns a miss into "none", so that hits and misses can be compared in the same way and a failure
// prints a readable position.
juce::String at (const std::optional<Node>& node)
{
    return node ? node->getPoser().toString() : juce::String ("none");
}
} // namespace

TEST (ControllerCurve, KeepsNodesInTimeOrder)
{
    ControllerCurve curve ((juce::ValueTree (sid::CURVE)));
    // Added out of order on purpose: the curve has to sort by bar first and then by position
    // within the bar.
    curve.addNode (3, 0, 10, 1);
    curve.addNode (1, 512, 20, 1);
    curve.addNode (1, 0, 30, 2);
    // A node with neither bar nor position counts as 0,0 and so sorts to the front.
    juce::ValueTree bare (sid::NODE);
    curve.insertNode (Node (bare));
    EXPECT_EQ (positionsOf (curve.getTree()), (std::vector<juce::String> { "0,0", "1,0", "1,512", "3,0" }));

    // A node already stands at 1,512, so it takes the new value and type and the count stays at 4.
    const auto updated = curve.setNode (1, 512, 99, 2);
    EXPECT_EQ (curve.getTree().getNumChildren(), 4);
    EXPECT_EQ ((int) updated.getTree()[sid::val], 99);
    EXPECT_EQ (updated.getType(), 2);

    // Nothing stands at 2,0 yet, so here the set call inserts a node, between 1,512 and 3,0.
    curve.setFloatNode (2, 0, 12.5f, 2, 1);
    EXPECT_EQ (positionsOf (curve.getTree()), (std::vector<juce::String> { "0,0", "1,0", "1,512", "2,0", "3,0" }));
    EXPECT_DOUBLE_EQ ((double) curve.findNodeAt ({ 2, 0 })->getTree()[sid::floatVal], 12.5);

    curve.removeNodeAt ({ 0, 0 });
    EXPECT_EQ (at (curve.findNodeAt ({ 0, 0 })), "none");
    EXPECT_EQ (at (curve.findNodeAt (Poser::null())), "none");
}

TEST (ControllerCurve, ANodeMovedInPlaceIsStillFoundAndNeverDoubled)
{
    ControllerCurve curve ((juce::ValueTree (sid::CURVE)));
    for (int pos : { 0, 100, 200, 300, 400 })
        curve.setNode (1, pos, pos / 10, 0);
    // Written in place, as an editor dragging a node does: the order of the children is now wrong.
    curve.getTree().getChild (0).setProperty (sid::pos, 350, nullptr);

    // The children now stand at 350, 100, 200, 300 and 400. A search that trusts their order could
    // pass over the first one, so the lookup must cope with unsorted children.
    const auto moved = curve.findNodeAt ({ 1, 350 });
    ASSERT_TRUE (moved.has_value());
    // Comparing two ValueTrees asks whether they are the same node, not whether their contents are
    // equal.
    EXPECT_EQ (moved->getTree(), curve.getTree().getChild (0));

    // Were the moved node missed here, a second one would be added at 1,350 and the count would be
    // 6.
    curve.setNode (1, 350, 77, 0);
    EXPECT_EQ (curve.getTree().getNumChildren(), 5);
    EXPECT_EQ ((int) curve.getTree().getChild (0)[sid::val], 77);
}

// The reader's index must set the very node findNodeAt names: the first in child order, also where
// a node moved in place now shares a position with a later one.
TEST (CurveNodeIndex, SetsTheNodeFindNodeAtNamesAndAddsOnlyWhereNoneStands)
{
    ControllerCurve curve ((juce::ValueTree (sid::CURVE)));
    for (int pos : { 0, 100, 200, 300 })
        curve.addNode (1, pos, 0, 0);
    curve.getTree().getChild (0).setProperty (sid::pos, 200, nullptr); // two nodes at 1,200 now

    // Built after the move, so the index meets two nodes at 1,200: children 0 and 2. It must keep
    // the first, and child 2 keeps its value of 0.
    CurveNodeIndex index (curve);
    const auto first = index.setNode (1, 200, 55, 1);
    EXPECT_EQ (first.getTree(), curve.getTree().getChild (0));
    EXPECT_EQ ((int) curve.getTree().getChild (2)[sid::val], 0);

    // The first call adds a node and the second must find it, so the index has to take in its own
    // additions: 4 + 1 = 5 children, with the later value 67.
    index.setNode (2, 0, 66, 0);
    const auto added = index.setNode (2, 0, 67, 2);
    EXPECT_EQ (curve.getTree().getNumChildren(), 5);
    EXPECT_EQ ((int) added.getTree()[sid::val], 67);
    EXPECT_EQ (added.getTree(), curve.findNodeAt ({ 2, 0 })->getTree());
}

TEST (ControllerCurve, RangeQueries)
{
    ControllerCurve curve ((juce::ValueTree (sid::CURVE)));
    for (const auto& p : { Poser (2, 0), Poser (1, 256), Poser (1, 0) })
        curve.addNode (p.barId, p.pos, 1, 1);

    // The range query includes both ends, while the strict one leaves both out. A null end gives
    // an empty result instead of an open range.
    EXPECT_EQ (positionsOf (curve.getNodesInRange ({ 1, 0 }, { 2, 0 })), (std::vector<juce::String> { "1,0", "1,256", "2,0" }));
    EXPECT_EQ (positionsOf (curve.getNodesStrictlyBetween ({ 1, 0 }, { 2, 0 })), (std::vector<juce::String> { "1,256" }));
    EXPECT_TRUE (curve.getNodesInRange ({ 1, 0 }, Poser::null()).empty());

    // The lookups run while the table is being built, so they see all three nodes, before the
    // removal further down.
    struct Case { const char* what; std::optional<Node> found; const char* expected; };
    // Bars are compared before positions: 0,5 lies before the first node at 1,0, and 2,1 lies just
    // after the last at 2,0, so both searches end in "none".
    const Case cases[] = {
        { "firstAfter 1,0", curve.findFirstAfter ({ 1, 0 }), "1,256" },
        { "firstAtOrAfter 1,0", curve.findFirstAtOrAfter ({ 1, 0 }), "1,0" },
        { "firstAtOrAfter 2,1", curve.findFirstAtOrAfter ({ 2, 1 }), "none" },
        { "lastAtOrBefore 1,100", curve.findLastAtOrBefore ({ 1, 100 }), "1,0" },
        { "lastAtOrBefore 0,5", curve.findLastAtOrBefore ({ 0, 5 }), "none" },
        { "firstInRange", curve.findFirstInRange ({ 1, 1 }, { 1, 256 }), "1,256" },
        { "firstInRange empty", curve.findFirstInRange ({ 1, 1 }, { 1, 255 }), "none" },
        { "firstBetween", curve.findFirstBetween ({ 1, 0 }, { 2, 0 }), "1,256" },
        { "firstBetween ends", curve.findFirstBetween ({ 1, 256 }, { 2, 0 }), "none" },
        { "lastInRange", curve.findLastInRange ({ 1, 0 }, { 1, 300 }), "1,256" },
        { "lastInRange empty", curve.findLastInRange ({ 1, 300 }, { 1, 400 }), "none" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (at (c.found), c.expected) << c.what;

    // Removes only what lies strictly between the ends, so 1,256 goes while the nodes at 1,0 and
    // 2,0 stay.
    curve.removeNodesBetween ({ 1, 0 }, { 2, 0 });
    EXPECT_EQ (positionsOf (curve.getTree()), (std::vector<juce::String> { "1,0", "2,0" }));
}

// With no children, single lookups must give an empty optional and range queries an empty list,
// even on a const curve.
TEST (ControllerCurve, EmptyCurveFindsNothing)
{
    const ControllerCurve curve ((juce::ValueTree (sid::CURVE)));
    EXPECT_EQ (at (curve.findFirstAtOrAfter ({ 0, 0 })), "none");
    EXPECT_EQ (at (curve.findLastAtOrBefore ({ 9, 0 })), "none");
    EXPECT_TRUE (curve.getNodesInRange ({ 0, 0 }, { 9, 0 }).empty());
    EXPECT_TRUE (curve.getNodesStrictlyBetween ({ 0, 0 }, { 9, 0 }).empty());
}

TEST (ControllerCurve, InfluencingRamp)
{
    ControllerCurve curve ((juce::ValueTree (sid::CURVE)));
    // Adds a ramp that names, as "bar,pos" text, how far its influence reaches. The properties are
    // set through a handle to the node already in the curve.
    auto hostRamp = [&] (int bar, const char* influenceTo, bool muted)
    {
        auto node = curve.addFloatNode (bar, 0, 1.0f, 2, 2).getTree();
        node.setProperty (sid::influenceTo, influenceTo, nullptr);
        node.setProperty (sid::mute, muted, nullptr);
    };
    hostRamp (1, "bad", false);
    hostRamp (2, "9,0", true);
    hostRamp (3, "6,0", false);
    // At 4,0 the ramp in bar 1 is out because its target is no position, and the one in bar 2
    // because it is muted, although it reaches 9,0. Bar 3 reaches 6,0 and so covers the place.
    EXPECT_EQ (at (curve.findInfluencingRamp ({ 4, 0 })), "3,0");
    EXPECT_EQ (at (curve.findInfluencingRamp ({ 3, 0 })), "none"); // a node exactly at P
    // 7,0 lies past the end of bar 3's ramp at 6,0, and the muted ramp still does not count.
    EXPECT_EQ (at (curve.findInfluencingRamp ({ 7, 0 })), "none");
}

TEST (Node, TextAndEmptiness)
{
    juce::ValueTree tree (sid::NODE);
    tree.setProperty (sid::barId, 4, nullptr).setProperty (sid::pos, 10, nullptr)
        .setProperty (sid::floatVal, 64.5, nullptr).setProperty (sid::nodeType, 2, nullptr);
    // The node shares this tree, so properties set on the tree afterwards show up in the node's
    // text. It has no val yet, but is not empty.
    Node node (tree);
    EXPECT_FALSE (node.isEmpty());
    tree.setProperty (sid::val, 64, nullptr);
    EXPECT_EQ (node.toString(), "[barId: 4, pos:10, intVal:64, floatVal:64.5, type:R, label: ]");
    // The text still reads R after type 0, as it did for type 2; type 1 gives J.
    node.setType (0);
    EXPECT_TRUE (node.toString().contains ("type:R"));
    node.setType (1);
    EXPECT_TRUE (node.toString().contains ("type:J"));
    tree.setProperty (sid::dist, 12, nullptr);
    EXPECT_TRUE (WingNode (tree).toString().startsWith ("[dist: 12].[barId: 4"));
    node.clear();
    EXPECT_TRUE (node.isEmpty());
}

namespace
{
// Builds a tempo point as a tree. A void val or a null muted leaves that property out altogether,
// which is how the tests make points without a tempo or a muted mark.
juce::ValueTree tempoPoint (int barId, int pos, juce::var val, const char* shape, const char* muted = nullptr, const char* type = "N")
{
    juce::ValueTree point (sid::CURVEPOINT);
    point.setProperty (sid::type, type, nullptr).setProperty (sid::barId, barId, nullptr).setProperty (sid::pos, pos, nullptr);
    if (! val.isVoid())
        point.setProperty (sid::val, val, nullptr);
    point.setProperty (sid::reachShape, shape, nullptr);
    if (muted != nullptr)
        point.setProperty (sid::muted, muted, nullptr);
    return point;
}
} // namespace

TEST (TempoCurve, PutPointLimitsAndRoundsTheTempo)
{
    struct Case { juce::var in; float stored; };
    // Tempos are held within 0 to 1200 and rounded to two decimals, so 97.125 becomes 97.13 and
    // 97.124 becomes 97.12. A point without a tempo is stored as 0.
    const Case cases[] = { { 1500.0, 1200.0f }, { -3.0, 0.0f }, { 97.125, 97.13f }, { 97.124, 97.12f }, { {}, 0.0f } };
    for (const auto& c : cases)
    {
        // A new curve for each case, so that child 0 is the point just put.
        TempoCurve curve ((juce::ValueTree (sid::CURVE)));
        curve.putPoint (tempoPoint (1, 0, c.in, "J"));
        EXPECT_FLOAT_EQ ((float) (double) curve.getCore().getChild (0)[sid::val], c.stored) << c.in.toString();
    }
}

TEST (TempoCurve, PutPointReplacesWithinTheSlotOnly)
{
    TempoCurve curve ((juce::ValueTree (sid::CURVE)));
    curve.putPoint (tempoPoint (2, 0, 100.0, "R"));
    curve.putPoint (tempoPoint (1, 0, 90.0, "J"));
    EXPECT_EQ (positionsOf (curve.getCore()), (std::vector<juce::String> { "1,0", "2,0" }));

    // The put replaces the tempo and the shape: the empty shape text is stored as "J" in place of
    // the old "R".
    curve.putPoint (tempoPoint (2, 0, 110.0, "", nullptr, "M"));
    // A handle to the stored point, so the checks at the end of the test read its later changes
    // through it.
    auto updated = curve.getCore().getChild (1);
    EXPECT_EQ (curve.getCore().getNumChildren(), 2);
    EXPECT_DOUBLE_EQ ((double) updated[sid::val], 110.0);
    EXPECT_EQ (updated[sid::reachShape].toString(), "J");
    EXPECT_EQ (updated[sid::type].toString(), "N"); // the old point keeps its kind

    curve.putPoint (tempoPoint (2, 0, 70.0, "J", "M", "M")); // a muted mark has its own slot
    EXPECT_EQ (curve.pointsAt ({ 2, 0 }).size(), 2u);

    // Two unmuted points in one slot (as the host may send them) collapse into the first.
    auto duplicate = tempoPoint (2, 0, 55.0, "J", "P");
    // Appended straight to the tree, since putPoint would have merged it. Bar 2 now holds three
    // points: two unmuted, as "P" does not count as muted, and one muted.
    curve.getCore().appendChild (duplicate, nullptr);
    // "X" does not count as muted either, so this put goes to the unmuted slot. The first point
    // takes 120 and "R", the duplicate is removed, and 3 - 1 = 2 points remain.
    curve.putPoint (tempoPoint (2, 0, 120.0, "R", "X"));
    EXPECT_EQ (curve.pointsAt ({ 2, 0 }).size(), 2u);
    EXPECT_FALSE (duplicate.getParent().isValid());
    EXPECT_DOUBLE_EQ ((double) updated[sid::val], 120.0);
    EXPECT_EQ (updated[sid::reachShape].toString(), "R");
}

TEST (TempoCurve, NodesBetweenAndClearing)
{
    TempoCurve curve ((juce::ValueTree (sid::CURVE)));
    curve.setStartLevel (72.0);
    // Muted marks live in a list apart from the core points, so this one is in neither the counts
    // nor the query below.
    curve.getMutedMarks().appendChild (tempoPoint (1, 0, 1.0, "J"), nullptr);
    curve.putPoint (tempoPoint (1, 0, 80.0, "J"));
    curve.putPoint (tempoPoint (2, 0, 80.0, "J", "P", "M"));
    curve.putPoint (tempoPoint (3, 0, 80.0, "R", nullptr, "P"));
    curve.putPoint (tempoPoint (4, 0, 80.0, "J", nullptr, "?"));
    curve.putPoint (tempoPoint (5, 0, 80.0, "J"));

    std::vector<juce::String> found;
    // Both ends are included, but points of type M and P are skipped, which drops 2,0 and 3,0. The
    // unknown type "?" passes as an ordinary point, so 4,0 is found.
    for (const auto& p : curve.getNodesBetween ({ 1, 0 }, { 4, 0 }))
        found.push_back (Poser::fromTree (p).toString());
    EXPECT_EQ (found, (std::vector<juce::String> { "1,0", "4,0" }));
    EXPECT_TRUE (curve.getNodesBetween (Poser::null(), { 9, 0 }).empty());

    curve.removePoint (curve.getCore().getChild (0));
    EXPECT_EQ (curve.getCore().getNumChildren(), 4);
    // Clearing empties the core points only; the muted marks and the start level stay as they
    // were.
    curve.clearPoints();
    EXPECT_EQ (curve.getCore().getNumChildren(), 0);
    EXPECT_EQ (curve.getMutedMarks().getNumChildren(), 1);
    EXPECT_DOUBLE_EQ (curve.getStartLevel(), 72.0);
}

TEST (TempoCurve, PointCodes)
{
    // The place in this list is the number used for a type: N is 0, M is 1 and P is 2.
    EXPECT_EQ (tempoPointTypeCodes(), (juce::StringArray { "N", "M", "P" }));
    // Neither the shape nor the type is a known code, and both then read as 0 instead of failing.
    auto point = tempoPoint (1, 0, 1.0, "bogus", nullptr, "Q");
    EXPECT_EQ (getPointType (point), 0);
    EXPECT_EQ (getReachShape (point), 0);
    setPointType (point, 2);
    setReachShape (point, 1);
    setMuted (point, 1);
    EXPECT_EQ (point[sid::type].toString(), "P");
    EXPECT_EQ (getReachShape (point), 1);
    EXPECT_TRUE (CurvePoint (point).isMuted());
}
