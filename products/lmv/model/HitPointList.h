#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace lmv
{
/** The score's hit points (HITPOINTLIST). Owns the listener registrations made through it:
    they are removed when the list is destroyed or assigned over. */
class HitPointList
{
public:
    explicit HitPointList (juce::ValueTree listTree) : tree (std::move (listTree)) {}
    ~HitPointList();
    HitPointList (const HitPointList& other) : tree (other.tree) {}
    HitPointList& operator= (const HitPointList& other);
    HitPointList (HitPointList&& other) noexcept;
    HitPointList& operator= (HitPointList&& other) noexcept;

    void add (const juce::ValueTree& hitPoint);
    void clear();
    /** A null listener is ignored. */
    void addListener (juce::ValueTree::Listener* listener);
    void removeAllListeners();

    juce::ValueTree& getTree() { return tree; }
    const juce::ValueTree& getTree() const { return tree; }

private:
    juce::ValueTree tree;
    std::vector<juce::ValueTree::Listener*> listeners;
};
} // namespace lmv
