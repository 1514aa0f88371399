/*
 * Keeps two buttons in step with the flute type in the state tree. A click only writes the tree;
 * the tree's change message then calls refresh, which sets both buttons. A change made elsewhere
 * takes the same path, so the tree stays the one source.
 */
#include "products/tml/TmlFluteTypeWidget.h"

#include "products/tml/TmlColours.h"
#include "products/tml/TmlIds.h"
#include "products/tml/TmlOptionButtons.h"
#include "products/tml/TmlState.h"

namespace tml
{
TmlFluteTypeWidget::TmlFluteTypeWidget (juce::ValueTree stateTree) : state (std::move (stateTree))
{
    makeOptionPair (fiveHole, sixHole, "5-hole", "6-hole", colours::optionOn, colours::optionOn);
    fiveHole.cornerSize = sixHole.cornerSize = 8.0f;
    fiveHole.onClick = [this] { TmlState (state).setFluteType (FluteType::FiveHole); };
    sixHole.onClick = [this] { TmlState (state).setFluteType (FluteType::SixHole); };
    addAndMakeVisible (fiveHole);
    addAndMakeVisible (sixHole);
    // The listener hears only later changes, so the present value has to be shown once by hand.
    refresh();
    state.addListener (this);
}

TmlFluteTypeWidget::~TmlFluteTypeWidget()
{
    state.removeListener (this);
}

void TmlFluteTypeWidget::refresh()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const bool five = TmlState (state).getFluteType() == FluteType::FiveHole;
    fiveHole.setOn (five);
    sixHole.setOn (! five);
}

void TmlFluteTypeWidget::resized()
{
    auto area = getLocalBounds();
    fiveHole.setBounds (area.removeFromLeft (getWidth() / 2));
    // The right button takes what is left, so an odd width loses no pixel: 101 splits into 50 and
    // 51.
    sixHole.setBounds (area);
}

void TmlFluteTypeWidget::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (property == ids::fluteType)
        refresh();
}
} // namespace tml
