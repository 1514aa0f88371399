#pragma once

#include "hostsim/score/SimScore.h"

#include <map>

namespace hostsim
{
/** The host's numbered clipboards (one set per session): a copied passage is its staves' objects
    (rests aside, they follow from the notes) at their distance in ticks from the passage start,
    with the system staff's objects when it was a system passage (assumed). Pasting overwrites
    what the passage covers at the target and is cut at the score's last bar and staff. */
class Clipboard
{
public:
    static constexpr int maxSlot = 99;

    /** False when the score's selection is not a passage or the slot is outside 0 .. maxSlot. */
    bool copy (SimScore& score, int slot);
    /** False (nothing changes) for an empty slot or a place outside the score. */
    bool paste (SimScore& score, int slot, int staffNumber, int bar, int position) const;

private:
    struct Item
    {
        long long offset = 0; // ticks from the passage start
        SimBarObject object;
    };
    struct Passage
    {
        long long length = 0;
        std::vector<std::vector<Item>> staves;
        bool system = false;
        std::vector<Item> systemItems;
    };

    static std::vector<Item> copyStaff (SimScore& score, int staffId, long long start);
    static void pasteStaff (SimScore& score, int staffId, const std::vector<Item>& items, long long start, long long end);

    std::map<int, Passage> slots;
};
} // namespace hostsim
