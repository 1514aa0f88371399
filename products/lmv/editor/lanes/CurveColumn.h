#pragma once

namespace lmv
{
/** The points of a curve, taken in time order, that fall on one pixel column. Where there are
    several, the curve lanes draw the column once: the way in to the first point, the span from
    the highest to the lowest, the way out from the last. A point alone is drawn as it is. */
class CurveColumn
{
public:
    /** A point: where it is drawn, the shape of the way into it and a value the lane keeps with it. */
    struct Point
    {
        float x, y;
        int type, value;
    };

    /** Whether x falls on the column gathered so far (never when nothing is gathered). */
    bool holds (float x) const;
    /** Starts a new column at p, dropping what was gathered. */
    void start (Point p);
    /** Adds a point that the column holds. */
    void add (Point p);
    void clear() { points = 0; }

    bool isEmpty() const { return points == 0; }
    bool isCrowded() const { return points > 1; }
    const Point& getFirst() const { return first; }
    const Point& getLast() const { return last; }
    float getTop() const { return top; }
    float getBottom() const { return bottom; }

private:
    Point first {}, last {};
    float top = 0, bottom = 0;
    int column = 0, points = 0;
};
} // namespace lmv
