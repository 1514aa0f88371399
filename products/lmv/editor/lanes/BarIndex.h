#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <optional>
#include <unordered_map>
#include <vector>

namespace lmv
{
class Bar;

/** The score's bars as plain numbers (global tick, length, beat length), looked up by id in
    constant time. Rebuilt lazily after any change to the bar list, so mapping many elements never
    walks the bars once per element. Reads the tree only; never creates the bar list. */
class BarIndex : private juce::ValueTree::Listener
{
public:
    struct Entry
    {
        int id;
        int globalPos;
        int length;
        int beatTicks;
    };

    explicit BarIndex (juce::ValueTree scoreTree);
    ~BarIndex() override;

    /** The bars in list order. */
    const std::vector<Entry>& entries() const;
    /** The first bar carrying that id, or null. */
    const Entry* find (int barId) const;
    /** The sum of all bar lengths, a missing length counting -1. */
    int totalLength() const;
    /** 1024 over the meter's denominator; 256 without a usable meter. */
    static int beatTicksOf (const Bar& bar);
    /** Changes each time the index is rebuilt; caches keyed on it go stale with it. */
    juce::uint32 version() const;

private:
    void rebuildIfStale() const;
    void markStaleIf (const juce::ValueTree& changed);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int) override;
    void valueTreeChildOrderChanged (juce::ValueTree& parent, int, int) override;
    void valueTreeRedirected (juce::ValueTree&) override;

    juce::ValueTree score;
    mutable bool stale = true;
    mutable juce::uint32 builtVersion = 0;
    mutable int total = 0;
    mutable std::vector<Entry> bars;
    mutable std::unordered_map<int, std::size_t> byId;
};
} // namespace lmv
