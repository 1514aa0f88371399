// The "editCurve" and "eraseCurve" texts built from a staff's controller curve.
#include "LaneFixture.h"

#include "products/lmv/curves/automation/EditCurve.h"
#include "products/lmv/curves/automation/EraseCurve.h"

namespace
{
using ov::test::LaneFixture;

// One curve node as the tests spell it. The expected texts flag a node of type 2 with 1 and nodes
// of types 1 and 0 both with 0.
struct NodeSpec
{
    int bar, pos, val, type;
};

// Sets the nodes on the staff's own curve for the controller. Callers may drop the returned
// handle, as an action built later from the same staff still finds the nodes.
lmv::ControllerCurve curveWith (lmv::Staff staff, int controller, std::initializer_list<NodeSpec> nodes)
{
    auto curve = staff.getCurve (controller);
    for (const auto& n : nodes)
        curve.setNode (n.bar, n.pos, n.val, n.type);
    return curve;
}

// The text holds the controller, staff id, anchor before, first and last node in the span, anchor
// after, then the nodes by bar, with # between bars and | between nodes. In the first case the
// span 3:0 to 4:0 includes its end node, and the missing anchor after leaves an empty field.
TEST (CurvePayload, EditTextNamesAnchorsEndsAndBarGroups)
{
    struct Case
    {
        const char* name;
        int controller;
        std::initializer_list<NodeSpec> nodes;
        lmv::Poser from, to;
        const char* expected;
    };
    const Case cases[] = {
        { "anchor before, none after", 7, { { 2, 512, 50, 1 }, { 3, 0, 64, 2 }, { 3, 256, 80, 2 }, { 4, 0, 100, 1 } },
          { 3, 0 }, { 4, 0 }, "7;2;2,512,50,0;3,0,64,1;4,0,100,0;;3:0,64,1|256,80,1#4:0,100,0" },
        { "anchors on both sides, plain node flagged 0", 11, { { 1, 0, 10, 2 }, { 2, 0, 20, 0 }, { 3, 0, 30, 2 } },
          { 2, 0 }, { 2, 0 }, "11;2;1,0,10,1;2,0,20,0;2,0,20,0;3,0,30,1;2:0,20,0" },
        { "pitch bend is written B", 254, { { 1, 128, 1023, 2 } }, { 1, 0 }, { 1, 512 }, "B;2;;1,128,1023,1;1,128,1023,1;;1:128,1023,1" },
        { "nothing in the span", 7, { { 1, 0, 10, 2 } }, { 2, 0 }, { 3, 0 }, "7;2;" },
    };
    for (const auto& c : cases)
    {
        LaneFixture f;
        const auto staff = f.staffWithId (2);
        curveWith (staff, c.controller, c.nodes);
        lmv::actions::EditCurve edit (staff, c.controller);
        // The end goes in first, so the span also has to grow backwards.
        edit.extendTo (c.to);
        edit.extendTo (c.from);
        EXPECT_EQ (edit.toDataStr(), c.expected) << c.name;
    }
}

TEST (CurvePayload, UntouchedEditWritesOnlyTheHead)
{
    LaneFixture f;
    const auto staff = f.staffWithId (3);
    curveWith (staff, 1, { { 1, 0, 10, 2 } });
    EXPECT_EQ (lmv::actions::EditCurve (staff, 1).toDataStr(), "1;3;");
}

// An end is the nearest surviving node outside the sweep, flagged 1, or else the outermost erased
// node, flagged 0. Sweeping 3:512 to 5:600 in the first case gives 3,0,64:1 and 5,512,90:0.
TEST (CurvePayload, EraseTextOpensEndsWhereNodesSurvive)
{
    struct Case
    {
        const char* name;
        std::initializer_list<NodeSpec> nodes;
        lmv::Poser sweepFrom, sweepTo;
        const char* expected;
    };
    const Case cases[] = {
        { "surviving node before, none after", { { 3, 0, 64, 2 }, { 4, 0, 30, 2 }, { 5, 512, 90, 1 } }, { 3, 512 }, { 5, 600 },
          "10;1;3,0,64:1:5,512,90:0" },
        { "first nodes of the curve: closed start", { { 1, 0, 5, 2 }, { 1, 512, 6, 2 }, { 2, 0, 7, 2 } }, { 1, 0 }, { 1, 600 },
          "10;1;1,0,5:0:2,0,7:1" },
        { "between two survivors: both open", { { 1, 0, 5, 2 }, { 2, 0, 6, 2 }, { 2, 512, 7, 2 }, { 3, 0, 8, 2 } }, { 1, 100 }, { 2, 900 },
          "10;1;1,0,5:1:3,0,8:1" },
        { "no node swept", { { 1, 0, 5, 2 } }, { 2, 0 }, { 3, 0 }, "10;1;" },
    };
    for (const auto& c : cases)
    {
        // The nodes reach bar 5, past the fixture's default of four bars.
        LaneFixture f (6);
        const auto staff = f.staffWithId (1);
        auto curve = curveWith (staff, 10, c.nodes);
        lmv::actions::EraseCurve eraser (staff);
        eraser.controller = 10;
        // As a sweep does: widen, then take away what the span covers.
        for (const auto& p : { c.sweepFrom, c.sweepTo })
        {
            // Widen before removing: the text built after the loop must still name erased nodes.
            eraser.extendTo (p);
            for (const auto& n : curve.getNodesInRange (eraser.getSpan().from, eraser.getSpan().to))
                curve.removeNode (n);
        }
        EXPECT_EQ (eraser.toDataStr(), c.expected) << c.name;
    }
}
} // namespace
