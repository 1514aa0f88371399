#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <vector>

namespace lmv
{
class MediaRegistry;
class SelectionSvc;
class SnapSettings;

/** Moves the left or the right edges of every selected clip together, changing each clip's start,
    length and the stretch of its medium live in the model. The group's delta is limited so that
    every clip keeps at least 16 ticks and never reaches before tick 0 or beyond its medium.
    Message thread only. */
class AudioClipGroupTrim
{
public:
    enum class Edge
    {
        Start = 0,
        End = 1
    };

    /** Everything taken at the start of the gesture; sample counts are 64-bit. */
    struct Item
    {
        juce::ValueTree clip;
        int origStart = 0;
        int origLength = 0;
        juce::int64 origOffset = 0;
        juce::int64 sourceLength = 0;
        juce::int64 storedSourceLength = 0;
        juce::int64 totalLength = 0;
        double samplesPerTick = 0.0;
    };

    static constexpr int minLengthTicks = 16;

    void begin (const SelectionSvc& selection, Edge edgeToMove, const MediaRegistry& registry);
    void update (int deltaTicks, const SnapSettings& snap);
    void commit();
    void cancel();

    bool isRunning() const { return ! items.empty(); }
    const std::vector<Item>& getItems() const { return items; }

private:
    struct Limits
    {
        juce::int64 lower = 0, upper = 0;
    };

    Limits limitsOf (const Item& item) const;
    void apply (const Item& item, int start, int length) const;

    std::vector<Item> items;
    Edge edge = Edge::Start;
};
} // namespace lmv
