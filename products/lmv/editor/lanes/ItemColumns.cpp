/*
 * Thins crowded items in passes: begin sets up the grid, every item is counted, crowded ones are
 * gathered, and paint fills the result. A cell is row * width + column, so neighbouring columns of
 * a row have neighbouring indexes in the flat buffers. Counting must finish before crowding is
 * asked about, because a later item can change the answer. The used flag marks which column
 * entries belong to the current paint.
 */
#include "products/lmv/editor/lanes/ItemColumns.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace lmv
{
void ItemColumns::begin (int firstColumn, int columnCount, int rowCount)
{
    // Only the cells gathered last time need resetting. A flag left set would merge the old extent
    // into the new paint. The old indexes still fit, because columns never shrinks.
    for (const int cell : used)
        columns[(std::size_t) cell].used = false;
    used.clear();
    first = firstColumn;
    width = std::max (0, columnCount);
    rows = std::max (0, rowCount);
    const auto cells = (std::size_t) width * (std::size_t) rows;
    counts.assign (cells, 0);
    stacked.assign (cells, 0);
    // Rounded up to whole words: 65 cells take 2.
    usedBits.assign ((cells + 63) / 64, 0);
    // These two only grow and keep old contents, which is harmless: firstX is read only for a cell
    // counted in this paint, and a column is overwritten when its used flag is clear.
    if (columns.size() < cells)
    {
        columns.resize (cells);
        firstX.resize (cells);
    }
}

int ItemColumns::cellOf (float x, int row) const
{
    if (row < 0 || row >= rows || ! std::isfinite (x))
        return -1;
    // floor, unlike a plain cast, puts x = -0.5 in column -1, so with first at 0 it falls outside
    // instead of into column 0.
    const auto column = (juce::int64) std::floor (x) - first;
    if (column < 0 || column >= width)
        return -1;
    return row * width + (int) column;
}

void ItemColumns::countCell (int cell, float x)
{
    if (cell < 0)
        return;
    auto& n = counts[(std::size_t) cell];
    // Starts at 10.2, 10.2 and 10.7 leave a count of 2 and the stacked flag set. Later items are
    // compared with the first x only, and the count stops at its maximum instead of wrapping to 0.
    if (n == 0)
    {
        firstX[(std::size_t) cell] = x;
        n = 1;
    }
    else if (x == firstX[(std::size_t) cell])
        stacked[(std::size_t) cell] = 1;
    else if (n < std::numeric_limits<std::uint16_t>::max())
        ++n;
}

bool ItemColumns::isStackedCell (int cell, float x) const
{
    return cell >= 0 && stacked[(std::size_t) cell] != 0 && x == firstX[(std::size_t) cell];
}

bool ItemColumns::isCrowdedCell (int cell, int reach) const
{
    if (cell < 0)
        return false;
    // The range is cut at the row's ends, as the next index beyond them belongs to another row.
    // With width 100, cell 205 and reach 20 it runs from 200 to 225, not from 185.
    const int rowStart = cell - cell % width;
    const int from = std::max (rowStart, cell - reach), to = std::min (rowStart + width - 1, cell + reach);
    int near = 0;
    for (int c = from; c <= to; ++c)
        near += counts[(std::size_t) c];
    // An item that was counted adds 1 through its own cell, so only a sum above 1 shows a
    // neighbour.
    return near > 1;
}

void ItemColumns::addToCell (int cell, float top, float bottom, float right, int strength, juce::Colour colour)
{
    if (cell < 0)
        return;
    auto& column = columns[(std::size_t) cell];
    if (! column.used)
    {
        column = { top, bottom, right, strength, colour, true };
        used.push_back (cell);
        usedBits[(std::size_t) cell / 64] |= std::uint64_t { 1 } << (cell % 64);
        return;
    }
    column.top = std::min (column.top, top);
    column.bottom = std::max (column.bottom, bottom);
    column.right = std::max (column.right, right);
    if (strength > column.strength)
    {
        column.strength = strength;
        column.colour = colour;
    }
}

// Leaves at on the last cell it took, so that the caller's increment moves on to the next run. It
// needs used in rising cell order.
void ItemColumns::paintRun (juce::Graphics& g, std::size_t& at) const
{
    const int cell = used[at];
    const auto& start = columns[(std::size_t) cell];
    float right = start.right;
    int last = cell;
    // A run goes on while the next column of the same row was gathered and looks the same.
    while (at + 1 < used.size() && used[at + 1] == last + 1 && (last + 1) % width != 0)
    {
        const auto& next = columns[(std::size_t) used[at + 1]];
        if (next.top != start.top || next.bottom != start.bottom || next.colour != start.colour)
            break;
        // Right edges may differ within a run; the furthest one counts.
        right = std::max (right, next.right);
        last = used[++at];
    }
    // Whole pixels: an integer rectangle is filled without building an edge table.
    const auto area = pixelsOf (cell, start.top, start.bottom, right);
    g.setColour (start.colour);
    // The next column of the row is painted next; where it covers this run with an opaque colour,
    // the run needs no pixels of its own.
    if (at + 1 < used.size() && used[at + 1] == last + 1 && (last + 1) % width != 0)
    {
        const auto& next = columns[(std::size_t) used[at + 1]];
        const auto over = pixelsOf (last + 1, next.top, next.bottom, next.right);
        if (next.colour.isOpaque() && over.getY() <= area.getY() && over.getBottom() >= area.getBottom())
        {
            // Only what shows on either side is filled: a run over pixels 10 to 18 under a next
            // column over 11 to 16 fills 10 to 11 and 16 to 18.
            g.fillRect (area.withRight (over.getX()));
            if (area.getRight() > over.getRight())
                g.fillRect (area.withLeft (over.getRight()));
            return;
        }
    }
    g.fillRect (area);
}

juce::Rectangle<int> ItemColumns::pixelsOf (int cell, float top, float bottom, float right) const
{
    const int left = first + cell % width;
    const int y = (int) std::floor (top);
    // Edges round outwards and each side is at least 1, so an item with top and bottom both at 5
    // still shows as one pixel row.
    return { left, y, std::max (1, (int) std::ceil (right) - left), std::max (1, (int) std::ceil (bottom) - y) };
}

void ItemColumns::paint (juce::Graphics& g)
{
    // In cell order (row by row, left to right), where overlapping columns decide what shows.
    used.clear();
    // Rebuilds used in rising order from the bits, whatever order the items were gathered in. Each
    // step takes the lowest set bit and clears it: bits 0 and 2 of word 1 give cells 64 and 66.
    // The set of cells is unchanged, so the next begin can still reset their flags.
    for (std::size_t word = 0; word < usedBits.size(); ++word)
        for (auto bits = usedBits[word]; bits != 0; bits &= bits - 1)
            used.push_back ((int) (word * 64) + std::countr_zero (bits));
    for (std::size_t at = 0; at < used.size(); ++at)
        paintRun (g, at);
}
} // namespace lmv
