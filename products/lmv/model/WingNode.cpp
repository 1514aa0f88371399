/*
 * Reads the node's distance, 0 when unset, and prefixes it to Node's text.
 */
#include "products/lmv/model/WingNode.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
int WingNode::getDist() const
{
    return tree.getProperty (sid::dist, 0);
}

juce::String WingNode::toString() const
{
    return "[dist: " + juce::String (getDist()) + "]." + Node::toString();
}
} // namespace lmv
