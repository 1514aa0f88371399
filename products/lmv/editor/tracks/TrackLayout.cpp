/*
 * Stacks rows downwards and derives the scroll range from their total height.
 */
#include "products/lmv/editor/tracks/TrackLayout.h"

#include <algorithm>

namespace lmv
{
void TrackLayout::compute (int top, int scroll, int viewportHeight, const std::vector<int>& heights)
{
    rows.assign (heights.size(), {});
    firstRowHeight = totalHeight = maxScroll = 0;
    scrollingNeeded = false;
    if (heights.empty())
        return;

    int y = top;
    for (size_t i = 0; i < heights.size(); ++i)
    {
        const int height = std::max (heights[i], minRowHeight);
        rows[i] = { y, y - scroll, height };
        // With top 10 and heights 100 and 200, the rows start at 10 and 131 and the total is 332;
        // a viewport of 300 leaves a maxScroll of 32.
        y += height + rowGap;
    }
    totalHeight = y;
    scrollingNeeded = viewportHeight < totalHeight;
    maxScroll = std::max (0, totalHeight - viewportHeight);
    firstRowHeight = rows.front().height;
}
} // namespace lmv
