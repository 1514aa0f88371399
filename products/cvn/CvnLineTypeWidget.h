#pragma once

#include "products/cvn/CvnSegmentedChoice.h"

namespace cvn
{
/** The choice of glissando line: straight, wavy or the glissando style. */
class CvnLineTypeWidget final : public CvnSegmentedChoice
{
public:
    explicit CvnLineTypeWidget (juce::ValueTree stateTree);

protected:
    void paintSegment (juce::Graphics& g, int index, juce::Rectangle<int> area) override;

private:
    juce::Image pictures[3];
};
} // namespace cvn
