#pragma once

#include "products/tml/Fingering.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace tml
{
/** One clickable hole of the diagram builder, 20 × 20. A click asks for the next state (Shift
    for half covered) through the callback; the hole shows only what it is told. */
class TmlDiagramHole final : public juce::Component
{
public:
    TmlDiagramHole();

    std::function<void (TmlHolePosition)> onClick;

    void setPosition (TmlHolePosition newPosition);
    TmlHolePosition getPosition() const noexcept { return position; }

    /** The state a press asks for; none when a Shift press meets a half-covered hole. */
    static std::optional<TmlHolePosition> nextPosition (TmlHolePosition current, bool shift);

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;

    static constexpr int size = 20;

private:
    TmlHolePosition position = TmlHolePosition::Open;
};
} // namespace tml
