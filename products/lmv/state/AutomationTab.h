#pragma once

#include "products/lmv/state/MapText.h"

#include <juce_data_structures/juce_data_structures.h>

namespace lmv
{
/** One automation-tab preset (a TAB tree): "show", "controlId", "tabLabel" and "colorPreset".
    Tabs written in the older form keep all four in one map text "config"; wrapping such a tab moves
    that text into the four properties. */
class AutomationTab
{
public:
    explicit AutomationTab (juce::ValueTree tab);

    bool isValid() const { return tree.isValid(); }
    juce::ValueTree getTree() const { return tree; }

    /** True when one of "config", "tabLabel", "controlId", "colorPreset" holds a non-empty text. */
    bool hasSettings() const;

    /** Writes the show, controlId, tabLabel and colorPreset entries of a map text into the tab's
        properties and removes "config". Does nothing for an invalid tab or an empty text. */
    void applyConfig (const juce::String& configText);

    /** Moves a non-empty "config" into the properties, or drops an empty one. */
    static void migrateConfig (juce::ValueTree tab);

    static maptext::Map parseConfig (const juce::String& configText);

private:
    static void applyConfigTo (juce::ValueTree tab, const juce::String& configText);

    juce::ValueTree tree;
};
} // namespace lmv
