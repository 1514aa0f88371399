#pragma once

#include <functional>

/** Scroll state of a list panel: a position kept within [0, content - view].
    Every change that moves the position or a length is reported through onChange. */
class ScrollModel
{
public:
    std::function<void (float position, float view, float content)> onChange;

    void setPosition (float p);
    float getPosition() const { return position; }
    float getMaximum() const { return maximum; }

    void setViewLength (float v);
    void setContentLength (float c);

    /** Reports the current state whether or not it changed. */
    void notify();

private:
    float position = 0.0f;
    float minimum = 0.0f;
    float maximum = 0.0f;
    float viewLength = 0.0f;
    float contentLength = 0.0f;
    float lastPosition = 0.0f, lastViewLength = 0.0f, lastContentLength = 0.0f;

    void takeSnapshot();
    void updateMaximum();
    void clampPosition();
    void notifyIfChanged();
};
