#pragma once

#include "products/lmv/editor/lanes/ComboResolution.h"
#include "products/lmv/editor/lanes/ComboTuplet.h"
#include "products/lmv/editor/lanes/SnapSettings.h"

namespace lmv
{
/** The note-value and tuplet selectors over one SNAP_SETTINGS node; shows the node's state
    whoever changes it. */
class SnapSettingsWidget : public juce::Component, private juce::ValueTree::Listener
{
public:
    explicit SnapSettingsWidget (SnapSettings settings);
    ~SnapSettingsWidget() override;

    void resized() override;

    ComboResolution& getResolutionCombo() { return resolution; }
    ComboTuplet& getTupletCombo() { return tuplet; }

private:
    void chooseNoteValue (const juce::String& id);
    void chooseTuplet (const juce::String& id);
    void refresh();
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

    SnapSettings snap;
    juce::ValueTree tree;
    ComboResolution resolution;
    ComboTuplet tuplet;
};
} // namespace lmv
