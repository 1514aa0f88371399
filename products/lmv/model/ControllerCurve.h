#pragma once

#include "products/lmv/model/Node.h"

#include <vector>

namespace lmv
{
/** One controller's curve of a staff (CURVE with NODE children), kept in (barId, pos) order. */
class ControllerCurve
{
public:
    explicit ControllerCurve (juce::ValueTree curveTree) : tree (std::move (curveTree)) {}

    /** Overwrites val and type of a node at exactly that position, or inserts a new node. */
    Node setNode (int barId, int pos, int val, int nodeType);
    /** As setNode, with the node findNodeAt gives for that position already found. */
    Node setFoundNode (std::optional<Node> existing, int barId, int pos, int val, int nodeType);
    Node setFloatNode (int barId, int pos, float value, int nodeSrc, int nodeType);
    /** Always inserts, also where a node sits already. */
    Node addNode (int barId, int pos, int val, int nodeType);
    Node addFloatNode (int barId, int pos, float value, int nodeSrc, int nodeType);
    void insertNode (const Node& node);
    void removeNode (const Node& node);

    /** The first node in child order at exactly that position (children moved in place may stand
        out of time order). */
    std::optional<Node> findNodeAt (const Poser& at) const;
    void removeNodeAt (const Poser& at);
    std::optional<Node> findFirstAtOrAfter (const Poser& p) const;
    std::optional<Node> findFirstAfter (const Poser& p) const;
    std::optional<Node> findLastAtOrBefore (const Poser& p) const;
    std::optional<Node> findFirstInRange (const Poser& from, const Poser& to) const;
    std::optional<Node> findFirstBetween (const Poser& from, const Poser& to) const;
    std::optional<Node> findLastInRange (const Poser& from, const Poser& to) const;
    std::vector<Node> getNodesInRange (const Poser& from, const Poser& to) const;
    std::vector<Node> getNodesStrictlyBetween (const Poser& from, const Poser& to) const;
    void removeNodesBetween (const Poser& from, const Poser& to);

    static juce::ValueTree previousNode (const juce::ValueTree& node);
    static juce::ValueTree nextNode (const juce::ValueTree& node);

    /** The first host ramp node (not muted) that starts before p and whose influence reaches past p. */
    std::optional<Node> findInfluencingRamp (const Poser& p) const;

    int getControlNum() const;
    const juce::ValueTree& getTree() const { return tree; }

private:
    Node insertNew (juce::ValueTree node);
    std::optional<Node> findForward (const Poser& p, bool strictlyAfter) const;
    std::optional<Node> findBackward (const Poser& p) const;
    std::vector<Node> collectFrom (std::optional<Node> first, const Poser& to, bool includeTo) const;

    juce::ValueTree tree;
};
} // namespace lmv
