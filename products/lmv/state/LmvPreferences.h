#pragma once

#include "products/lmv/state/AutomationPrefs.h"

namespace lmv
{
/** The preferences tree (LMV_PREFERENCES); building it moves presets of older files, which kept
    their maps at the top, under AUTOMATION. */
class LmvPreferences
{
public:
    explicit LmvPreferences (juce::ValueTree preferencesTree);

    /** Moves top-level AUTOMATION_MAP children under AUTOMATION (last first). */
    void migrate();
    AutomationPrefs getAutomation();

    juce::ValueTree& getTree() { return tree; }
    const juce::ValueTree& getTree() const { return tree; }

private:
    juce::ValueTree tree;
};
} // namespace lmv
