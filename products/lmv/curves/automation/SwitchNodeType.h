#pragma once

#include "products/lmv/curves/automation/SwitchButton.h"

#include <optional>

namespace lmv
{
/** Ramp on the left, Jump on the right; the chosen one is lit and reported at every click. */
class SwitchNodeType final : public juce::Component
{
public:
    SwitchNodeType();

    /** Jump (1) or ramp (2) lights its button; any other type leaves both as they are. The change
        callback hears the type in every case. */
    void setType (int nodeType);
    std::optional<int> getType() const { return current; }

    void resized() override;

    SwitchButtonRamp& getRampButton() { return ramp; }
    SwitchButtonJump& getJumpButton() { return jump; }

    std::function<void (int)> onChange = [] (int) {};

private:
    std::optional<int> current;
    SwitchButtonRamp ramp;
    SwitchButtonJump jump;
};
} // namespace lmv
