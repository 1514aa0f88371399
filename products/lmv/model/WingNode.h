#pragma once

#include "products/lmv/model/Node.h"

namespace lmv
{
/** The last controller node before the fetched passage (left) or the first after it (right),
    with its distance in ticks from the passage edge. */
class WingNode : public Node
{
public:
    explicit WingNode (juce::ValueTree nodeTree) : Node (std::move (nodeTree)) {}

    int getDist() const;
    juce::String toString() const override;
};
} // namespace lmv
