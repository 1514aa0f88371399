/*
 * Moves the list of automation tabs between the preferences tree and memory. reload() replaces the
 * whole list, from stored tabs or from the built-in ones; save() writes it back by position and
 * restores the tree if saving fails. Slots in the tree count from 0, tab numbers from 1.
 */
#include "products/lmv/curves/automation/AuTabSvc.h"

#include "products/lmv/model/ILumivar.h"
#include "products/lmv/state/LmvPreferences.h"
#include "products/lmv/state/ScoreIds.h"
#include "ui/MidiNames.h"

namespace lmv
{
namespace
{
const juce::String mapName ("automation");
constexpr std::uint8_t noController = 255;
constexpr std::uint8_t pitchBend = 254;

/** Controller texts become 8-bit codes ("B" 254, "200" 200, empty none); codes that name no
    controller become pitch bend, the first entry of the controller table. */
std::uint8_t readControllerCode (const juce::String& text, const std::map<int, juce::String>& controllers)
{
    if (text.isEmpty())
        return noController;
    const auto code = ui::parseControllerCode (text);
    // The code is narrowed to 8 bits for this test, so -1 becomes 255 and also means no
    // controller; the table lookup below uses the full value.
    if (static_cast<std::uint8_t> (code) == noController)
        return noController;
    return controllers.contains (code) ? static_cast<std::uint8_t> (code) : pitchBend;
}
} // namespace

void AuTabSvc::reload()
{
    auto automation = lumivar.getPreferences().getAutomation();
    if (! automation.hasTabWithSettings (mapName))
    {
        // The built-in tabs live only in memory until save() writes them.
        entries = makeDefaults();
        return;
    }
    entries.clear();
    const auto controllers = ui::controllerNameTable ();
    int number = 1;
    for (int i = 0; i < maxTabs; ++i)
    {
        const auto tab = automation.findTab (mapName, i).getTree();
        // An absent slot uses up no number: with tabs in slots 0 and 2 only, they become 1 and 2.
        // If slot 1 held a tab without a label, slot 2 would become 3.
        if (! tab.isValid())
            continue;
        const auto label = tab[sid::tabLabel].toString();
        const auto code = readControllerCode (tab[sid::controlId].toString(), controllers);
        if (label.isNotEmpty() && code != noController)
            add (makeAuTabConfig (number, code, label, tab[sid::colorPreset].toString(),
                                  tab.getProperty (sid::show, true)),
                 maxTabs);
        ++number;
    }
}

juce::Result AuTabSvc::save()
{
    auto preferences = lumivar.getPreferences().getTree();
    // The deep copy must be taken before the loop, which changes the live tree.
    const auto before = preferences.createCopy();
    auto automation = lumivar.getPreferences().getAutomation();
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const auto& entry = entries[i];
        auto tab = automation.getOrCreateTab (mapName, (int) i).getTree();
        tab.setProperty (sid::show, entry.show, nullptr);
        if (entry.controlId != noController)
            tab.setProperty (sid::controlId, ui::controllerCodeToString (static_cast<std::int8_t> (entry.controlId)), nullptr);
        tab.setProperty (sid::tabLabel, entry.tabLabel, nullptr);
        tab.setProperty (sid::colorPreset, entry.colorPreset, nullptr);
    }
    const auto saved = lumivar.savePreferences();
    // The root tree stays the same object, but its children are replaced by copies, so child trees
    // fetched earlier no longer belong to it.
    if (saved.failed())
        preferences.copyPropertiesAndChildrenFrom (before, nullptr);
    return saved;
}

std::vector<AuTabConfig> AuTabSvc::makeDefaults()
{
    return {
        makeAuTabConfig (1, 1, "MOD", "Red", true),     makeAuTabConfig (2, 11, "EXP", "Yellow", true),
        makeAuTabConfig (3, 7, "VOL", "Green", true),   makeAuTabConfig (4, 10, "PAN", "Blue", true),
        makeAuTabConfig (5, 64, "SUS", "Orange", false), makeAuTabConfig (6, pitchBend, "BND", "Violet", false),
    };
}

void AuTabSvc::add (const AuTabConfig& tab, int maxCount)
{
    if ((int) entries.size() < maxCount)
        entries.push_back (tab);
}
} // namespace lmv
