#pragma once

#include <cstdint>
#include <vector>

namespace lmv
{
/** The pixel columns where bar lines stand packed: a bar line in the column and in a column next to
    it, as when bars are a pixel or two wide. The opaque bar lines fill those columns already, so a
    fainter line lying wholly inside them would only darken them a little; lanes leave such lines
    out. Where bars stand apart no column is packed and every line is drawn. */
class PackedColumns
{
public:
    /** Forgets every bar line and watches the columns from left up to right; the storage is kept. */
    void reset (int left, int right);
    void addBarLine (int x);
    /** True when every column that a one-pixel line from x covers is packed. */
    bool hides (float x) const;

private:
    bool hasBarLine (int column) const;
    bool isPacked (int column) const;

    int left = 0;
    std::vector<std::uint8_t> barLines;
};
} // namespace lmv
