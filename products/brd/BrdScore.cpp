#include "products/brd/BrdScore.h"

#include "products/brd/BrdIds.h"

#include <algorithm>

namespace brd
{
namespace
{
int barNumberOf (const juce::ValueTree& bar)
{
    return bar.getProperty (ids::barNumber);
}

int lengthOf (const juce::ValueTree& bar)
{
    return bar.getProperty (ids::length);
}
} // namespace

BrdScore::BrdScore (juce::ValueTree scoreTree) : score (std::move (scoreTree)) {}

juce::ValueTree BrdScore::bars() const
{
    return score.getChildWithName (ids::BAR_LIST);
}

juce::ValueTree BrdScore::findBar (int barNumber) const
{
    return bars().getChildWithProperty (ids::barNumber, barNumber);
}

int BrdScore::lastBarNumber() const
{
    const auto list = bars();
    if (list.getNumChildren() == 0)
        return 0;
    int last = barNumberOf (list.getChild (0));
    for (const auto& bar : list)
        last = std::max (last, barNumberOf (bar));
    return last;
}

int BrdScore::globalTicks (BarPosition position) const
{
    int ticks = position.ticks;
    for (const auto& bar : bars())
    {
        if (barNumberOf (bar) == position.bar)
            break;
        ticks += lengthOf (bar);
    }
    return ticks;
}

BarPosition BrdScore::positionFromGlobalTicks (int global) const
{
    const auto list = bars();
    if (! list.isValid())
        return { 1, 0 };
    if (list.getNumChildren() == 0)
        return { 1, global };
    const auto last = lastBarNumber();
    for (const auto& bar : list)
    {
        if (global < lengthOf (bar) || barNumberOf (bar) == last)
            return { barNumberOf (bar), global };
        global -= lengthOf (bar);
    }
    return { last, global }; // unreachable: the bar numbered last ends the walk
}

BarPosition BrdScore::normalizePosition (int bar, int ticks) const
{
    int global = ticks;
    for (const auto& b : bars())
        if (barNumberOf (b) < bar)
            global += lengthOf (b);
    return positionFromGlobalTicks (global);
}

int BrdScore::ticksBetween (BarPosition a, BarPosition b) const
{
    return globalTicks (a) - globalTicks (b);
}
} // namespace brd
