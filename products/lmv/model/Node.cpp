/*
 * Reads and edits a curve node through its tree properties, where an absent number reads as 0.
 * Neighbours come from the node's place in its parent's child list, so they follow list order
 * rather than position.
 */
#include "products/lmv/model/Node.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
namespace
{
std::optional<Node> siblingOf (const juce::ValueTree& tree, int delta)
{
    // Gives an invalid tree past either end of the list, or for a node without a parent.
    const auto sibling = tree.getSibling (delta);
    if (! sibling.isValid())
        return std::nullopt;
    return Node (sibling);
}
} // namespace

void Node::clear()
{
    tree.setProperty (sid::val, -1, nullptr);
}

bool Node::isEmpty() const
{
    // The cast truncates, so a val of -1.5 also counts as empty.
    return tree.hasProperty (sid::val) && (int) tree[sid::val] == -1;
}

juce::String Node::toString() const
{
    // Only type 1 prints J; plain nodes and ramps both print R.
    return "[barId: " + juce::String ((int) tree.getProperty (sid::barId, 0))
         + ", pos:" + juce::String ((int) tree.getProperty (sid::pos, 0))
         + ", intVal:" + juce::String ((int) tree.getProperty (sid::val, 0))
         + ", floatVal:" + juce::String ((float) tree.getProperty (sid::floatVal, 0.0))
         + ", type:" + (getType() == 1 ? "J" : "R")
         + ", label: " + tree[sid::label].toString() + "]";
}

int Node::getType() const { return tree.getProperty (sid::nodeType, 0); }
void Node::setType (int nodeType) { tree.setProperty (sid::nodeType, nodeType, nullptr); }
int Node::getNodeSrc() const { return tree.getProperty (sid::nodeSrc, 0); }
void Node::setNodeSrc (int source) { tree.setProperty (sid::nodeSrc, source, nullptr); }
Poser Node::getPoser() const { return Poser::fromTree (tree); }
std::optional<Node> Node::getNext() const { return siblingOf (tree, 1); }
std::optional<Node> Node::getPrevious() const { return siblingOf (tree, -1); }
} // namespace lmv
