/*
 * Writes the nodes a drawing gesture has covered as request text. The gesture widens a span, and
 * the text is built from the curve's nodes inside that span at the time of the call, with the
 * neighbours on either side as anchors.
 */
#include "products/lmv/curves/automation/EditCurve.h"

#include "products/lmv/curves/automation/CurveNodeRef.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv::actions
{
namespace
{
juce::String flag (const Node& node) { return node.getType() == 2 ? "1" : "0"; }

juce::String posValFlag (const Node& node)
{
    return juce::String ((int) node.getTree().getProperty (sid::pos, 0)) + "," + juce::String ((int) node.getTree().getProperty (sid::val, 0))
         + "," + flag (node);
}

juce::String fullNode (const Node& node)
{
    return juce::String ((int) node.getTree().getProperty (sid::barId, 0)) + "," + posValFlag (node);
}

// A missing neighbour becomes an empty field, so the semicolons around it still keep the later
// fields in place.
juce::String optionalNode (const std::optional<Node>& node) { return node ? fullNode (*node) : juce::String(); }

// The bar id is written once per run of nodes in the same bar. Nodes at 0 and 480 in bar 3 and at
// 0 in bar 4 give "3:0,64,0|480,70,1#4:0,50,0".
juce::String barGroups (const std::vector<Node>& nodes)
{
    juce::String text;
    int groupBar = 0;
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        const int bar = nodes[i].getPoser().barId;
        // The test for the first node is needed because groupBar starts at 0, which a real bar id
        // could equal.
        if (i == 0 || bar != groupBar)
        {
            text << (i == 0 ? "" : "#") << bar << ":";
            groupBar = bar;
        }
        else
            text << "|";
        text << posValFlag (nodes[i]);
    }
    return text;
}
} // namespace

EditCurve::EditCurve (Staff staffToEdit, int controllerNumber) : staff (std::move (staffToEdit)), controller (controllerNumber) {}

juce::String EditCurve::toDataStr() const
{
    const auto head = curveRequestHead (controller, staff.getId());
    const auto curve = staff.findCurve (controller);
    // Without a curve, a span or a node in the span, the text is the head alone.
    if (! curve || ! span.isSet())
        return head;
    const auto nodes = curve->getNodesInRange (span.from, span.to);
    if (nodes.empty())
        return head;
    const auto& first = nodes.front();
    const auto& last = nodes.back();
    return head + optionalNode (first.getPrevious()) + ";" + fullNode (first) + ";" + fullNode (last) + ";"
         + optionalNode (last.getNext()) + ";" + barGroups (nodes);
}
} // namespace lmv::actions
