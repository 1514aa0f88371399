/*
 * Declares the mapping between score places and pixels that lane elements rely on, with hooks for
 * painting below and above them. Component is a virtual base, so a class that also inherits it
 * virtually by another path holds a single Component, which the most derived class constructs.
 */
#pragma once

#include "products/lmv/model/Poser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace lmv
{
/** A horizontal timeline canvas: maps score time (ticks, 256 per quarter) to local pixels. */
class ILane : public virtual juce::Component
{
public:
    virtual float tickToX (int ticks) const = 0;
    virtual float poserToX (const Poser& poser) const = 0;
    virtual float barPosToX (int barId, int ticks) const = 0;
    virtual float ticksToWidth (int ticks) const = 0;
    virtual float pxToTicks (float width) const = 0;
    virtual int toGlobalTicks (int barId, int ticks) const = 0;
    virtual float xToTicks (float x) const = 0;
    // The result can be empty, so test it before use.
    virtual std::optional<Poser> xToPoser (float x) const = 0;
    virtual void repaintArea (juce::Rectangle<float> area) = 0;
    virtual void paintUnderElems (juce::Graphics& g) = 0;
    virtual void paintOverElems (juce::Graphics& g) = 0;
};
} // namespace lmv
