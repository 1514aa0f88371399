#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace fnc
{
/** One dot position, on a string at a fret line. Left clicks cycle empty, finger 1 to 4, a dot
    without number, empty; a right click empties it. It reports a change and shows what the
    editor refreshes into it. */
class FncSpotWidget final : public juce::Component
{
public:
    FncSpotWidget (int stringNumberToUse, int fretNumberToUse) : stringNumber (stringNumberToUse), fretNumber (fretNumberToUse) {}

    std::function<void (bool active, int stringNumber, int fretNumber, std::optional<int> finger)> onSpotChange;

    /** Inactive keeps the finger it had, undrawn. */
    void setSpot (bool isActive, std::optional<int> newFinger);
    void setInactive();
    bool isActive() const noexcept { return active; }
    std::optional<int> getFinger() const noexcept { return finger; }

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

private:
    const int stringNumber, fretNumber;
    bool active = false;
    std::optional<int> finger;
    bool hovered = false;
};
} // namespace fnc
