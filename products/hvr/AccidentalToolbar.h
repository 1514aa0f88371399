#pragma once

#include "products/hvr/AccidentalChip.h"

#include <array>
#include <memory>

namespace hvr
{
/** The five chips under the staff: Sharp, Flat, QuarterSharp, QuarterFlat, Natural. */
class AccidentalToolbar final : public juce::Component
{
public:
    explicit AccidentalToolbar (juce::DragAndDropContainer& container);

    AccidentalChip& getChip (size_t i) { return *chips[i]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    std::array<std::unique_ptr<AccidentalChip>, 5> chips;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AccidentalToolbar)
};
} // namespace hvr
