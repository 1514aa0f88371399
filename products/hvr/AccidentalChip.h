#pragma once

#include "products/hvr/AccidentalModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace hvr
{
/** One accidental of the toolbar: a white tile with its glyph, dragged onto the staff. */
class AccidentalChip final : public juce::Component
{
public:
    explicit AccidentalChip (juce::DragAndDropContainer& container);

    void setType (AccidentalType newType);
    AccidentalType getType() const noexcept { return type; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDrag (const juce::MouseEvent& e) override;

private:
    juce::DragAndDropContainer& container;
    AccidentalType type = Sharp;
    juce::Image glyph;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AccidentalChip)
};
} // namespace hvr
