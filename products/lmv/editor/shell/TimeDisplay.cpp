/*
 * Turns the transport tree's timeMillis into text and shows it beside a clock icon. The text is
 * built at construction and again on each timeMillis change, so painting only draws the cached
 * string.
 */
#include "products/lmv/editor/shell/TimeDisplay.h"

#include "products/lmv/editor/shell/ShellIcons.h"
#include "products/lmv/state/ScoreIds.h"
#include "ui/Fonts.h"

namespace lmv
{
juce::String formatTransportTime (int ms)
{
    if (ms < 0)
        return "-";
    // Cuts instead of rounding: 65439 ms gives 01:05:43. Minutes do not roll over into hours, so
    // 6000000 ms reads 100:00:00.
    const auto seconds = ms / 1000, minutes = seconds / 60, hundredths = (ms % 1000) / 10;
    const auto field = [] (int value) { return juce::String (value).paddedLeft ('0', 2); };
    return field (minutes) + ":" + field (seconds % 60) + ":" + field (hundredths);
}

TimeDisplay::TimeDisplay (Transport& transportToShow) : TransportWidget (transportToShow), clock (icons::createClock())
{
    if (clock != nullptr)
    {
        addAndMakeVisible (*clock);
        clock->setTransformToFit ({ 11.0f, 5.0f, 8.0f, 8.0f }, juce::RectanglePlacement::centred);
    }
    update();
}

// A tree without the property yields -1, which is shown as the dash.
void TimeDisplay::update() { text = formatTransportTime ((int) transportTree.getProperty (sid::timeMillis, -1)); }

void TimeDisplay::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property != sid::timeMillis)
        return;
    update();
    repaint();
}

void TimeDisplay::paint (juce::Graphics& g)
{
    fillBackground (g);
    g.setColour (juce::Colour (0xff63daea));
    gfx::setFont (g, 7);
    // The first 20 px are left to the clock; jmax keeps the area from going negative in a smaller
    // component.
    g.drawText (text, 20, 0, juce::jmax (0, getWidth() - 20), juce::jmax (0, getHeight() - 2), juce::Justification::centred, true);
}
} // namespace lmv
