#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

namespace lmv
{
/** The items of a lane by pixel column and row (a pitch row, a band, or the one row of a lane
    without rows), for views where thousands of items share the columns: an item that another item
    of its row crowds is not drawn itself but gathered into its column, which is drawn once as the
    extent of its items (highest top to lowest bottom, to the furthest right) in the colour of the
    strongest. An item alone keeps its own drawing. A paint counts every item first, then asks of
    each whether it is crowded. The buffers are kept between paints, so painting allocates nothing
    per item; the columns drawn are bounded by the width times the rows. */
class ItemColumns
{
public:
    /** Starts a paint over the pixel columns [firstColumn, firstColumn + columns) and the rows [0, rows). */
    void begin (int firstColumn, int columns, int rows);
    /** The cell of the column holding x in a row, or -1 outside the columns and rows. A paint that
        asks several things of one item finds its cell once and asks by cell. */
    int cellOf (float x, int row) const;
    /** The number of cells since begin; cells run from 0 to this. */
    int cellCount() const { return width * rows; }
    /** The first pass: one item starting at x. Items starting at the very same x (a chord) are
        drawn over each other as ever, so they count once. */
    void count (float x, int row) { countCell (cellOf (x, row), x); }
    void countCell (int cell, float x);
    /** Whether another counted item of the row starts within reach columns of x, elsewhere than
        x. Items outside the columns are never crowded. */
    bool isCrowded (float x, int row, int reach) const { return isCrowdedCell (cellOf (x, row), reach); }
    bool isCrowdedCell (int cell, int reach) const;
    /** Whether another counted item of the row starts at the very same x. */
    bool isStacked (float x, int row) const { return isStackedCell (cellOf (x, row), x); }
    bool isStackedCell (int cell, float x) const;
    /** The second pass: a crowded item starting at x, spanning [top, bottom) and reaching right;
        the strongest item (ties: the first) gives its column the colour. */
    void add (float x, int row, float top, float bottom, float right, int strength, juce::Colour colour)
    {
        addToCell (cellOf (x, row), top, bottom, right, strength, colour);
    }
    void addToCell (int cell, float top, float bottom, float right, int strength, juce::Colour colour);
    /** Draws each column gathered since begin once; neighbouring columns of a row that look the
        same are filled as one rectangle. */
    void paint (juce::Graphics& g);

private:
    struct Column
    {
        float top = 0, bottom = 0, right = 0;
        int strength = 0;
        juce::Colour colour;
        bool used = false;
    };

    void paintRun (juce::Graphics& g, std::size_t& at) const;
    /** The whole pixels a column drawn from its cell's left to right covers. */
    juce::Rectangle<int> pixelsOf (int cell, float top, float bottom, float right) const;

    int first = 0, width = 0, rows = 0;
    std::vector<std::uint16_t> counts;
    /** Whether a cell's first x was counted more than once. */
    std::vector<std::uint8_t> stacked;
    /** The x of the first item counted in each cell; read only where the count is not zero. */
    std::vector<float> firstX;
    std::vector<Column> columns;
    /** The cells gathered since begin, so clearing and painting cost what was gathered. */
    std::vector<int> used;
    /** One bit per cell gathered, read in cell order to paint without sorting. */
    std::vector<std::uint64_t> usedBits;
};
} // namespace lmv
