#pragma once

#include "products/cvn/CvnSegmentedChoice.h"

namespace cvn
{
/** The choice of two to five beams for the written-out notes. */
class CvnBeamsWidget final : public CvnSegmentedChoice
{
public:
    explicit CvnBeamsWidget (juce::ValueTree stateTree);

    /** The beams drawn for a count of 2 to 5 in a segment this wide, top first. */
    static std::vector<juce::Rectangle<float>> beamRects (int count, int segmentWidth);

protected:
    void paintSegment (juce::Graphics& g, int index, juce::Rectangle<int> area) override;
};
} // namespace cvn
