#pragma once

#include "products/fnc/FncFingering.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace fnc
{
/** The mark button above one string: each click asks for the next mark (none, X, O, none); the
    mark shown changes only when the editor refreshes it from the tree. */
class FncStringModeComp final : public juce::Component
{
public:
    explicit FncStringModeComp (int stringNumberToUse) : stringNumber (stringNumberToUse) {}

    std::function<void (int stringNumber, FncFingering::StringMode mode)> onModeChange;

    void setMode (FncFingering::StringMode newMode);
    FncFingering::StringMode getMode() const noexcept { return mode; }
    static FncFingering::StringMode nextMode (FncFingering::StringMode mode);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    const int stringNumber;
    FncFingering::StringMode mode = FncFingering::StringMode::None;
    bool hovered = false;
};
} // namespace fnc
