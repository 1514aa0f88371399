/*
 * Lets the user change the quality of the selected interval with a column of five buttons. A press
 * writes the state and does not touch the buttons; the tree's notification then runs refresh,
 * which lights the matching button and enables the qualities that fit the interval's number. The
 * pressed interval is also remembered, so the knob can reuse its quality for the next number.
 */
#include "products/vrnt/VrnIntervalTypeWidget.h"

namespace vrnt
{
namespace
{
struct VarnetQualityButton
{
    const char* label;
    int quality;
    juce::uint32 onColour;
};

// The order is the order on screen, top to bottom, and the index used by qualityAt and refresh.
const VarnetQualityButton varnetQualityButtons[VrnIntervalTypeWidget::numButtons] {
    { "Aug", Interval::Aug, 0xff00aeef }, { "Maj", Interval::Maj, 0xff00aeef }, { "Perfect", Interval::Per, 0xff8cc63f },
    { "min", Interval::Min, 0xff00aeef }, { "Dim", Interval::Dim, 0xff00aeef }
};
} // namespace

VrnIntervalTypeWidget::VrnIntervalTypeWidget (juce::ValueTree stateTree) : state (std::move (stateTree))
{
    for (int i = 0; i < numButtons; ++i)
    {
        auto& b = buttons[(size_t) i];
        b.text = varnetQualityButtons[i].label;
        b.onColour = juce::Colour (varnetQualityButtons[i].onColour);
        b.latching = 1;
        b.setCornersRounded (i == 0, i == 0, i == numButtons - 1, i == numButtons - 1);
        // The quality is captured by value, so the callback does not depend on the loop's index.
        b.onMouseDown = [this, q = varnetQualityButtons[i].quality] { press (q); };
        addAndMakeVisible (b);
    }
    state.tree.addListener (this);
    refresh();
}

VrnIntervalTypeWidget::~VrnIntervalTypeWidget()
{
    state.tree.removeListener (this);
}

int VrnIntervalTypeWidget::qualityAt (int index)
{
    // An index out of range is clamped: -1 gives Aug and 9 gives Dim.
    return varnetQualityButtons[juce::jlimit (0, numButtons - 1, index)].quality;
}

// A fourth is offered Aug, Perfect and Dim, a third Aug, Maj and min. Augmented falls to the
// default and is offered for either class.
bool VrnIntervalTypeWidget::offers (int quality, int number)
{
    const bool perfectClass = Interval::isPerfectClass (number);
    switch (quality)
    {
        case Interval::Per: return perfectClass;
        case Interval::Maj:
        case Interval::Min: return ! perfectClass;
        // The host reads a diminished second, third, sixth or seventh as minor.
        case Interval::Dim: return perfectClass;
        default: return true;
    }
}

void VrnIntervalTypeWidget::press (int quality)
{
    auto interval = state.getSelectedInterval();
    // With no interval selected there is no number to give the quality to.
    if (! interval)
        return;
    interval->setQuality (quality);
    state.setSelectedInterval (*interval);
    // Copies the text just stored, so what is remembered is the interval after setSelectedInterval
    // has adjusted it for the host.
    state.tree.setProperty (VrnState::lastPressedInterval, state.tree[VrnState::selectedInterval], nullptr);
}

void VrnIntervalTypeWidget::refresh()
{
    // Key mode counts as having no interval, which makes every button inactive even if one is
    // still stored.
    const auto interval = state.getTransposingMode() == intervalMode ? state.getSelectedInterval() : std::nullopt;
    for (int i = 0; i < numButtons; ++i)
    {
        auto& b = buttons[(size_t) i];
        b.active = interval && offers (qualityAt (i), interval->getNumber());
        if (interval)
            b.on = qualityAt (i) == interval->getQuality();
        b.repaint();
    }
    repaint();
}

void VrnIntervalTypeWidget::resized()
{
    // Whole pixels only: a height of 75 gives 15 each, while 78 also gives 15 and leaves 3 px free
    // at the bottom.
    const auto s = getHeight() / numButtons;
    for (int i = 0; i < numButtons; ++i)
        buttons[(size_t) i].setBounds (0, i * s, getWidth(), s);
}

void VrnIntervalTypeWidget::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    // Removing the interval is reported here as well, so the buttons go inactive when the knob
    // returns to position 0.
    if (property == VrnState::selectedInterval || property == VrnState::transposingMode)
        refresh();
}
} // namespace vrnt
