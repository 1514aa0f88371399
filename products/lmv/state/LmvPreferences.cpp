/*
 * Wraps the preferences tree and, on construction, brings an older layout up to date.
 */
#include "products/lmv/state/LmvPreferences.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
LmvPreferences::LmvPreferences (juce::ValueTree preferencesTree) : tree (std::move (preferencesTree))
{
    migrate();
}

void LmvPreferences::migrate()
{
    // Leaves before getAutomation() can create a child that is not needed.
    if (! tree.getChildWithName (sid::AUTOMATION_MAP).isValid())
        return;
    auto automation = getAutomation().getTree();
    // Counting down keeps the remaining indices valid after a removal; maps A, B are appended as
    // B, A.
    for (int i = tree.getNumChildren(); --i >= 0;)
    {
        auto child = tree.getChild (i);
        if (! child.hasType (sid::AUTOMATION_MAP))
            continue;
        tree.removeChild (i, nullptr);
        automation.appendChild (child, nullptr);
    }
}

AutomationPrefs LmvPreferences::getAutomation()
{
    return AutomationPrefs (tree.getOrCreateChildWithName (sid::AUTOMATION, nullptr));
}
} // namespace lmv
