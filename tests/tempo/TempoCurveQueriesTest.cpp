// Queries of the tempo curve that the tempo messages and the lane build on.
#include "TempoFixture.h"

#include "products/lmv/model/CurvePoint.h"

namespace
{
using lmv::Poser;
using lmv::TempoCurve;
using ov::test::tempoPoint;

// Gives a found point's position as text and "none" for a missing one, so one comparison covers
// both outcomes and a failure prints the position.
juce::String at (const std::optional<juce::ValueTree>& point)
{
    return point ? Poser::fromTree (*point).toString() : juce::String ("none");
}

/** 2,0 node 100; 3,0 muted mark 50 (span to 4,0); 4,0 probe 90; 5,0 unmuted mark 70 (span to 6,0); 6,0 node 110. */
TempoCurve sampleCurve()
{
    TempoCurve curve ((juce::ValueTree (lmv::sid::CURVE)));
    curve.setStartLevel (80.0);
    curve.putPoint (tempoPoint ("N", 2, 0, 100.0));
    curve.putPoint (tempoPoint ("M", 3, 0, 50.0, "J", "M", "4,0"));
    curve.putPoint (tempoPoint ("P", 4, 0, 90.0, "R"));
    curve.putPoint (tempoPoint ("M", 5, 0, 70.0, "J", "P", "6,0"));
    curve.putPoint (tempoPoint ("N", 6, 0, 110.0));
    return curve;
}

TEST (TempoCurveQueries, StepTempoAtAPosition)
{
    TempoCurve empty ((juce::ValueTree (lmv::sid::CURVE)));
    empty.setStartLevel (66.0);
    EXPECT_FLOAT_EQ (empty.getStepTempoAt ({ 3, 0 }), 66.0f);

    auto curve = sampleCurve();
    struct Case { Poser position; float level; };
    const Case cases[] = {
        { { 1, 500 }, 80.0f },  // before the first point: the start level
        { { 2, 0 }, 100.0f },   // a point at the position counts
        { { 3, 512 }, 100.0f }, // the muted mark does not
        { { 4, 0 }, 90.0f },    // a probe does, without its ramp
        { { 5, 10 }, 70.0f },
        { { 9, 0 }, 110.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (curve.getStepTempoAt (c.position), c.level) << c.position.toString();
}

TEST (TempoCurveQueries, NeighboursSkipMutedMarks)
{
    auto curve = sampleCurve();
    // CORE runs in position order: child 0 is 2,0, child 1 the muted 3,0, child 2 the probe 4,0,
    // child 3 the mark 5,0 and child 4 the node 6,0. Child 2 therefore finds 2,0 before it, past
    // the muted mark.
    const auto core = curve.getCore();
    EXPECT_EQ (at (curve.findPrevUnmuted (core.getChild (0))), "none");
    EXPECT_EQ (at (curve.findPrevUnmuted (core.getChild (2))), "2,0");
    EXPECT_EQ (at (curve.findNextUnmuted (core.getChild (0))), "4,0");
    EXPECT_EQ (at (curve.findNextUnmuted (core.getChild (4))), "none");
    EXPECT_EQ (at (curve.findPrevUnmuted (tempoPoint ("N", 4, 0, 1.0))), "none"); // not a point of the curve

    // These searches leave out the position itself: the probe at 4,0 is not before 4,0 and the
    // muted 3,0 is passed over, which leaves 2,0.
    EXPECT_EQ (at (curve.findLastUnmutedBefore ({ 4, 0 })), "2,0");
    EXPECT_EQ (at (curve.findLastUnmutedBefore ({ 2, 0 })), "none");
    EXPECT_EQ (at (curve.findFirstUnmutedAfter ({ 2, 0 })), "4,0");
    EXPECT_EQ (at (curve.findFirstUnmutedAfter ({ 6, 0 })), "none");

    // 5,800 lies inside the span from 5,0 to 6,0, so the mark is found although no point stands
    // there.
    EXPECT_EQ (at (curve.findMarkCovering ({ 5, 800 })), "5,0");
    EXPECT_EQ (at (curve.findMarkCovering ({ 3, 10 })), "none"); // its mark is muted
}

TEST (TempoCurveQueries, NodesBetweenLeaveMarksAndProbesOut)
{
    auto curve = sampleCurve();
    auto positions = [] (const std::vector<juce::ValueTree>& points) {
        juce::StringArray texts;
        for (const auto& p : points)
            texts.add (Poser::fromTree (p).toString());
        return texts.joinIntoString (" ");
    };
    // Both ends count here, while the strict query drops them; asking it from 1,0 to 6,1, a tick
    // past the last node, brings both nodes back.
    EXPECT_EQ (positions (curve.getNodesBetween ({ 2, 0 }, { 6, 0 })), "2,0 6,0");
    EXPECT_EQ (positions (curve.getNodesStrictlyBetween ({ 2, 0 }, { 6, 0 })), "");
    EXPECT_EQ (positions (curve.getNodesStrictlyBetween ({ 1, 0 }, { 6, 1 })), "2,0 6,0");
}

TEST (TempoCurveQueries, MutingParksAMarkInOrderAndBack)
{
    auto curve = sampleCurve();
    // The handles stay on their marks when these leave CORE and its indices shift. The later mark
    // is parked first, so finding the earlier one at index 0 shows that the parked list is ordered
    // by position, not by arrival.
    auto later = curve.getCore().getChild (3); // 5,0
    auto earlier = curve.getCore().getChild (1); // 3,0
    curve.muteMark (later);
    curve.muteMark (earlier);
    ASSERT_EQ (curve.getMutedMarks().getNumChildren(), 2);
    EXPECT_EQ (curve.getMutedMarks().getChild (0), earlier);
    EXPECT_EQ (curve.getCore().getNumChildren(), 3);

    curve.muteMark (earlier); // already parked: nothing happens
    EXPECT_EQ (curve.getMutedMarks().getNumChildren(), 2);
    curve.unmuteMark (later);
    // CORE held 2,0, 4,0 and 6,0, so the mark at 5,0 returns between the last two.
    EXPECT_EQ (curve.getCore().indexOf (later), 2);
    curve.clearMutedMarks();
    EXPECT_EQ (curve.getMutedMarks().getNumChildren(), 0);
}
} // namespace
