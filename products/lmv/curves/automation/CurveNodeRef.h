#pragma once

#include "products/lmv/model/Node.h"

namespace lmv::actions
{
/** A node remembered by value after it may have left the curve. */
struct CurveNodeRef
{
    static CurveNodeRef of (const Node& node);

    Poser getPoser() const { return { barId, pos }; }
    /** barId,pos,val; empty when null. */
    juce::String toString() const;

    bool null = true;
    int barId = -1;
    int pos = -1;
    int val = 255;
};

/** What an erase sweep asks the host to clear: between two nodes, each end open (the node stays)
    or closed (the node goes too). */
struct EraseInterval
{
    CurveNodeRef from, to;
    bool fromOpen = false;
    bool toOpen = false;
};

/** "controller;staff;" with pitch bend (254) written "B": the head of both curve requests. */
juce::String curveRequestHead (int controller, int staffId);
} // namespace lmv::actions
