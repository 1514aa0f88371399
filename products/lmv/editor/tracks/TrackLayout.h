#pragma once

#include <vector>

namespace lmv
{
/** Where the rows of the tracks area sit: every row at least minRowHeight high, a gap of one
    pixel below each, the first row at the top offset, all moved up by the scroll position. */
struct TrackLayout
{
    static constexpr int minRowHeight = 120;
    static constexpr int rowGap = 1;

    struct Entry
    {
        int y = 0;
        int scrolledY = 0;
        int height = 0;
    };

    void compute (int top, int scroll, int viewportHeight, const std::vector<int>& heights);

    int firstRowHeight = 0;
    int totalHeight = 0;
    int maxScroll = 0;
    bool scrollingNeeded = false;
    std::vector<Entry> rows;
};
} // namespace lmv
