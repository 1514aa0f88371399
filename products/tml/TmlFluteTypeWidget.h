/*
 * Declares a view of one state property: it listens to the tree privately and holds no flute type
 * of its own.
 */
#pragma once

#include "ui/GadgetButton.h"

namespace tml
{
/** "5-hole" and "6-hole" side by side, showing and writing "fluteType". */
class TmlFluteTypeWidget final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit TmlFluteTypeWidget (juce::ValueTree stateTree);
    ~TmlFluteTypeWidget() override;

    void refresh();

    GadgetButton& getFiveHoleButton() noexcept { return fiveHole; }
    GadgetButton& getSixHoleButton() noexcept { return sixHole; }

    void resized() override;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    GadgetButton fiveHole, sixHole;
    // JUCE ties a listener to this very ValueTree object, not to the shared data, so the handle
    // must live as long as the widget listens.
    juce::ValueTree state;
};
} // namespace tml
