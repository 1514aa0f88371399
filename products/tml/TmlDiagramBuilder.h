#pragma once

#include "products/tml/TmlDiagramHole.h"

#include <juce_data_structures/juce_data_structures.h>

namespace tml
{
/** The drawing of the flute with its clickable holes: five or six as "fluteType" says, each
    showing its symbol of "fingering"; a click writes the new hole string into the state. */
class TmlDiagramBuilder final : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit TmlDiagramBuilder (juce::ValueTree stateTree);
    ~TmlDiagramBuilder() override;

    void buildHoles();
    void layoutHoles();
    void refreshHoles();
    void setHole (int index, TmlHolePosition position);

    int getNumHoles() const { return holes.size(); }
    TmlDiagramHole& getHole (int index) { return *holes[index]; }

    void resized() override;

    static constexpr float holeGap = 3.0f, topMargin = 30.0f;

private:
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    std::unique_ptr<juce::Drawable> drawing;
    juce::OwnedArray<TmlDiagramHole> holes;
    juce::ValueTree state;
};
} // namespace tml
