#pragma once

#include <juce_core/juce_core.h>

namespace vrnt
{
/** What the knob's label plate asks of the knob. */
class IVrnKnob
{
public:
    virtual int getNumPositions() const = 0;
    virtual const juce::String& getPositionLabel (int index) const = 0;
    virtual bool isSourcePosition (int index) const = 0;

protected:
    ~IVrnKnob() = default;
};
} // namespace vrnt
