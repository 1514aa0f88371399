/*
 * Wraps a TAB tree and spreads its packed config text over separate properties. The constructor
 * does this for text stored in the tab, applyConfig for text from a caller, and both end in
 * applyConfigTo.
 */
#include "products/lmv/state/AutomationTab.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
AutomationTab::AutomationTab (juce::ValueTree tab) : tree (std::move (tab))
{
    migrateConfig (tree);
}

bool AutomationTab::hasSettings() const
{
    if (! tree.isValid())
        return false;
    // The show flag is not counted, so a tab with nothing else has no settings.
    for (const juce::Identifier& id : { sid::config.get(), sid::tabLabel.get(), sid::controlId.get(), sid::colorPreset.get() })
        if (tree[id].toString().isNotEmpty())
            return true;
    return false;
}

void AutomationTab::applyConfig (const juce::String& configText)
{
    applyConfigTo (tree, configText);
}

void AutomationTab::applyConfigTo (juce::ValueTree tree, const juce::String& configText)
{
    if (! tree.isValid() || configText.isEmpty())
        return;

    const auto entries = parseConfig (configText);
    const auto apply = [&] (const juce::Identifier& id, auto toValue)
    {
        // Keys missing from the text leave their properties as they were.
        const auto found = entries.find (id.toString());
        if (found != entries.end())
            tree.setProperty (id, toValue (found->second), nullptr);
    };
    apply (sid::show, [] (const juce::String& v) { return juce::var (v != "false"); });
    for (const juce::Identifier& id : { sid::controlId.get(), sid::tabLabel.get(), sid::colorPreset.get() })
        apply (id, [] (const juce::String& v) { return juce::var (v); });
    // If the text stayed, the next wrapper built on this tab would apply it again over later
    // edits.
    tree.removeProperty (sid::config, nullptr);
}

void AutomationTab::migrateConfig (juce::ValueTree tab)
{
    if (! tab.isValid() || ! tab.hasProperty (sid::config))
        return;

    const auto configText = tab[sid::config].toString();
    // applyConfigTo returns early on empty text, so the property is removed here.
    if (configText.isEmpty())
        tab.removeProperty (sid::config, nullptr);
    else
        applyConfigTo (tab, configText);
}

maptext::Map AutomationTab::parseConfig (const juce::String& configText)
{
    return maptext::parse (configText);
}
} // namespace lmv
