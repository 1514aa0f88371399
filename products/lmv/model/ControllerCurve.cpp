/*
 * Edits and searches a curve's nodes directly in its tree. The setters overwrite the node at an
 * exact position or insert a new one, and every insert goes through insertNew, which restores the
 * order when needed. The range queries rely on that order: findForward and findBackward stop at
 * their first hit, and collectFrom walks the siblings from there up to the end bound.
 */
#include "products/lmv/model/ControllerCurve.h"

#include "products/lmv/model/NodeComparator.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
namespace
{
juce::ValueTree makeNode (int barId, int pos)
{
    juce::ValueTree node (sid::NODE);
    node.setProperty (sid::barId, barId, nullptr);
    node.setProperty (sid::pos, pos, nullptr);
    return node;
}

// Touches only val and nodeType, so a floatVal or nodeSrc already on the node stays.
void setIntValue (juce::ValueTree& node, int val, int nodeType)
{
    node.setProperty (sid::val, val, nullptr);
    node.setProperty (sid::nodeType, nodeType, nullptr);
}

void setFloatValue (juce::ValueTree& node, float value, int nodeSrc, int nodeType)
{
    node.setProperty (sid::floatVal, (double) value, nullptr);
    node.setProperty (sid::nodeSrc, nodeSrc, nullptr);
    node.setProperty (sid::nodeType, nodeType, nullptr);
}
} // namespace

Node ControllerCurve::insertNew (juce::ValueTree node)
{
    const int count = tree.getNumChildren();
    // An equal position counts as in order, so the new node then stands behind the one already
    // there.
    const bool inOrder = count == 0 || NodeComparator::compareElements (tree.getChild (count - 1), node) <= 0;
    tree.appendChild (node, nullptr);
    if (! inOrder) // appending in time order (as the reader does) needs no re-sort
        NodeComparator::sortChildren (tree);
    return Node (node);
}

Node ControllerCurve::setNode (int barId, int pos, int val, int nodeType)
{
    return setFoundNode (findNodeAt ({ barId, pos }), barId, pos, val, nodeType);
}

// The caller vouches for the lookup: passing none for an occupied position adds a second node
// there.
Node ControllerCurve::setFoundNode (std::optional<Node> existing, int barId, int pos, int val, int nodeType)
{
    if (existing)
    {
        // The copy is a handle on the same data, so writing to it changes the node in the curve.
        auto t = existing->getTree();
        setIntValue (t, val, nodeType);
        return *existing;
    }
    return addNode (barId, pos, val, nodeType);
}

Node ControllerCurve::setFloatNode (int barId, int pos, float value, int nodeSrc, int nodeType)
{
    if (auto existing = findNodeAt ({ barId, pos }))
    {
        auto t = existing->getTree();
        setFloatValue (t, value, nodeSrc, nodeType);
        return *existing;
    }
    return addFloatNode (barId, pos, value, nodeSrc, nodeType);
}

Node ControllerCurve::addNode (int barId, int pos, int val, int nodeType)
{
    auto node = makeNode (barId, pos);
    setIntValue (node, val, nodeType);
    return insertNew (node);
}

Node ControllerCurve::addFloatNode (int barId, int pos, float value, int nodeSrc, int nodeType)
{
    auto node = makeNode (barId, pos);
    setFloatValue (node, value, nodeSrc, nodeType);
    return insertNew (node);
}

void ControllerCurve::insertNode (const Node& node)
{
    insertNew (node.getTree());
}

void ControllerCurve::removeNode (const Node& node)
{
    // Removes by identity, not by position; a node that is no child of this curve changes nothing.
    tree.removeChild (node.getTree(), nullptr);
}

std::optional<Node> ControllerCurve::findNodeAt (const Poser& at) const
{
    // A null position matches no node, whatever the nodes hold.
    if (at.isNull())
        return std::nullopt;
    // Nodes moved in place may stand out of order, so bisection could miss one: the first in child
    // order is the one.
    for (const auto& child : tree)
        if (Poser::fromTree (child) == at)
            return Node (child);
    return std::nullopt;
}

void ControllerCurve::removeNodeAt (const Poser& at)
{
    // Takes out the first match only; a further node at the same position stays.
    if (auto node = findNodeAt (at))
        removeNode (*node);
}

// Compares bar ids before positions, so ids must rise along the score. From bar 3, position 0, a
// node exactly there is returned unless strictlyAfter is set; then the next later one is.
std::optional<Node> ControllerCurve::findForward (const Poser& p, bool strictlyAfter) const
{
    for (const auto& child : tree)
    {
        const auto at = Poser::fromTree (child);
        if (at.barId > p.barId || (at.barId == p.barId && (strictlyAfter ? at.pos > p.pos : at.pos >= p.pos)))
            return Node (child);
    }
    return std::nullopt;
}

std::optional<Node> ControllerCurve::findBackward (const Poser& p) const
{
    // Scanning from the end returns the last of several nodes at one position, where findForward
    // returns the first.
    for (int i = tree.getNumChildren(); --i >= 0;)
    {
        const auto child = tree.getChild (i);
        const auto at = Poser::fromTree (child);
        if (at.barId < p.barId || (at.barId == p.barId && at.pos <= p.pos))
            return Node (child);
    }
    return std::nullopt;
}

std::optional<Node> ControllerCurve::findFirstAtOrAfter (const Poser& p) const { return findForward (p, false); }
std::optional<Node> ControllerCurve::findFirstAfter (const Poser& p) const { return findForward (p, true); }
std::optional<Node> ControllerCurve::findLastAtOrBefore (const Poser& p) const { return findBackward (p); }

std::optional<Node> ControllerCurve::findFirstInRange (const Poser& from, const Poser& to) const
{
    // This is the earliest candidate, so if it lies past the end, no later node in order can be in
    // range. A range whose start lies after its end gives nothing.
    auto node = findForward (from, false);
    if (node && node->getPoser() <= to)
        return node;
    return std::nullopt;
}

std::optional<Node> ControllerCurve::findFirstBetween (const Poser& from, const Poser& to) const
{
    auto node = findForward (from, true);
    if (node && node->getPoser() < to)
        return node;
    return std::nullopt;
}

std::optional<Node> ControllerCurve::findLastInRange (const Poser& from, const Poser& to) const
{
    auto node = findBackward (to);
    if (node && node->getPoser() >= from)
        return node;
    return std::nullopt;
}

// Stops at the first node beyond the bound, so a node standing out of order can cut the result
// short. Without a first node the result is empty.
std::vector<Node> ControllerCurve::collectFrom (std::optional<Node> first, const Poser& to, bool includeTo) const
{
    std::vector<Node> nodes;
    for (auto node = first; node; node = node->getNext())
    {
        const auto at = node->getPoser();
        if (! (includeTo ? at <= to : at < to))
            break;
        nodes.push_back (*node);
    }
    return nodes;
}

std::vector<Node> ControllerCurve::getNodesInRange (const Poser& from, const Poser& to) const
{
    return collectFrom (findFirstInRange (from, to), to, true);
}

std::vector<Node> ControllerCurve::getNodesStrictlyBetween (const Poser& from, const Poser& to) const
{
    return collectFrom (findFirstBetween (from, to), to, false);
}

void ControllerCurve::removeNodesBetween (const Poser& from, const Poser& to)
{
    // The nodes are gathered in a vector before the first removal, so removing them does not
    // disturb the sibling walk. Nodes exactly on either bound stay.
    for (const auto& node : getNodesStrictlyBetween (from, to))
        removeNode (node);
}

// Both neighbours are invalid trees at the ends of the curve.
juce::ValueTree ControllerCurve::previousNode (const juce::ValueTree& node) { return node.getSibling (-1); }
juce::ValueTree ControllerCurve::nextNode (const juce::ValueTree& node) { return node.getSibling (1); }

std::optional<Node> ControllerCurve::findInfluencingRamp (const Poser& p) const
{
    for (const auto& child : tree)
    {
        // An absent source reads as 0 and is skipped, as is a muted node.
        if ((int) child.getProperty (sid::nodeSrc, 0) != 2 || (bool) child.getProperty (sid::mute, false))
            continue;
        // Both comparisons are strict: a ramp that starts or ends exactly at p does not influence
        // it.
        if (Poser::fromTree (child) < p && Poser::fromString (child[sid::influenceTo].toString()) > p)
            return Node (child);
    }
    return std::nullopt;
}

int ControllerCurve::getControlNum() const { return tree.getProperty (sid::controlNum, 0); }
} // namespace lmv
