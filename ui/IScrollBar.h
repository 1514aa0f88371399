#pragma once

#include <functional>

/** The callbacks and range of a scroll bar, kept apart from its drawing. */
struct IScrollBar
{
    /** Called with each position the user asks for; the owner decides whether to adopt it. */
    std::function<void (float)> onScroll;
    float totalLength = 1.0f;
    float visibleLength = 1.0f;
    float step = 1.0f;
    float position = 0.0f;
    float minimum = 0.0f;
    float maximum = 100.0f;
};
