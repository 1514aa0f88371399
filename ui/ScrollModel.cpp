/*
 * Keeps a scroll position within the range that the content and view lengths allow. Each setter
 * first takes a snapshot, then stores its value, recomputes the maximum if a length was set,
 * clamps, and reports if something differs from the snapshot.
 */
#include "ScrollModel.h"

#include <algorithm>

void ScrollModel::setPosition (float p)
{
    if (p == position)
        return;

    takeSnapshot();
    position = p;
    clampPosition();
    // At a maximum of 200, a request for 500 is clamped back to 200 and reports nothing.
    notifyIfChanged();
}

void ScrollModel::setViewLength (float v)
{
    takeSnapshot();
    viewLength = v;
    updateMaximum();
    clampPosition();
    notifyIfChanged();
}

void ScrollModel::setContentLength (float c)
{
    takeSnapshot();
    contentLength = c;
    updateMaximum();
    clampPosition();
    notifyIfChanged();
}

void ScrollModel::notify()
{
    if (onChange)
        onChange (position, viewLength, contentLength);
}

void ScrollModel::takeSnapshot()
{
    lastPosition = position;
    lastViewLength = viewLength;
    lastContentLength = contentLength;
}

void ScrollModel::updateMaximum()
{
    // Content shorter than the view gives 0, not a negative maximum.
    maximum = std::max (0.0f, contentLength - viewLength);
}

void ScrollModel::clampPosition()
{
    if (position < minimum)
        position = minimum;
    if (position > maximum)
        position = maximum;
}

void ScrollModel::notifyIfChanged()
{
    if (position != lastPosition || viewLength != lastViewLength || contentLength != lastContentLength)
        notify();
}
