#pragma once

#include "products/lmv/model/Poser.h"

#include <optional>

namespace lmv
{
/** A controller node of a curve (NODE). Node types: 0 plain, 1 jump, 2 ramp;
    node sources: 1 user, 2 host score, 3 and 4 other sources. */
class Node
{
public:
    explicit Node (juce::ValueTree nodeTree) : tree (std::move (nodeTree)) {}
    virtual ~Node() = default;
    Node (const Node&) = default;
    Node& operator= (const Node&) = default;

    /** Marks the node empty (val -1); other properties stay. */
    virtual void clear();
    virtual bool isEmpty() const;
    /** One line for logs. */
    virtual juce::String toString() const;

    int getType() const;
    void setType (int nodeType);
    int getNodeSrc() const;
    void setNodeSrc (int source);
    Poser getPoser() const;

    std::optional<Node> getNext() const;
    std::optional<Node> getPrevious() const;

    const juce::ValueTree& getTree() const { return tree; }

protected:
    juce::ValueTree tree;
};
} // namespace lmv
