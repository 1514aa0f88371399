/*
 * Keeps a plain list of instruments that can be rearranged without changing the context.
 * instrumentOrder builds it from the context's staff rows; the other functions find an
 * instrument's index, move an entry, and turn an index back into a staff number.
 */
#include "products/nvk/commands/InstrumentOrder.h"

#include "products/nvk/commands/ArgumentCheckers.h"

namespace nvk
{
InstrumentOrder instrumentOrder (const juce::var& context)
{
    InstrumentOrder order;
    if (auto* list = context["staffList"].getArray())
        for (auto& entry : *list)
        {
            const auto top = readInt (entry["instrumentTopStaffNum"]).value_or (0);
            // Neighbouring rows with the same top staff form one instrument: tops 1, 1, 3 give two
            // entries with 2 and 1 staves.
            if (order.empty() || order.back().topStaff != top)
                order.push_back ({ top, 0, 0 });
            ++order.back().staves;
        }
    return order;
}

int indexOfInstrument (const InstrumentOrder& order, const juce::var& context, int staffNum)
{
    // A staff the context lacks never stands for an instrument that the batch adds (top staff 0).
    const auto staff = findStaff (context, staffNum);
    if (staff.isVoid())
        return -1;
    const auto top = readInt (staff["instrumentTopStaffNum"]).value_or (0);
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i].topStaff == top)
            return (int) i;
    return -1;
}

void moveOrderEntry (InstrumentOrder& order, int from, int to)
{
    if (from < 0 || from >= (int) order.size())
        return;
    const auto entry = order[(size_t) from];
    order.erase (order.begin() + from);
    // Moving entry 0 of A, B, C to 2 gives B, C, A; a larger target also appends.
    order.insert (order.begin() + juce::jlimit (0, (int) order.size(), to), entry);
}

int topStaffAt (const InstrumentOrder& order, int index)
{
    // Staff numbers start at 1: after instruments of 2 and 1 staves, index 2 gives staff 4.
    int top = 1;
    for (int i = 0; i < index && i < (int) order.size(); ++i)
        top += order[(size_t) i].staves;
    return top;
}
} // namespace nvk
