/*
 * Writes lane settings into the metadata child of each staff. Every public command passes a small
 * edit to forEachStaffMeta; showAutomationTab first turns the tab number into a controller.
 */
#include "products/lmv/editor/shell/LaneCommands.h"

#include "products/lmv/curves/automation/AuTabSvc.h"
#include "products/lmv/model/ShowLaneMode.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
namespace
{
// These numbers go to showLaneModeToString and are compared with what showLaneModeFromString
// returns, so they must agree with both.
constexpr int noLane = 0, velocityLane = 1, automationLane = 2;

void setLane (juce::ValueTree& meta, int mode) { meta.setProperty (sid::showLane, showLaneModeToString (mode), nullptr); }
int laneOf (const juce::ValueTree& meta) { return showLaneModeFromString (meta[sid::showLane].toString()); }
} // namespace

LaneCommands::LaneCommands (Score scoreToUse, AuTabSvc* tabsToUse) : score (std::move (scoreToUse)), tabs (tabsToUse) {}

template <typename Fn>
void LaneCommands::forEachStaffMeta (Fn&& fn) const
{
    for (auto& staff : score.getStaves())
    {
        // Creates the child when a staff has none, so fn gets a valid tree. A ValueTree is a
        // handle to shared data, so edits to this local one reach the staff.
        auto meta = staff.getTree().getOrCreateChildWithName (sid::STAFF_META_DATA, nullptr);
        fn (meta);
    }
}

void LaneCommands::showVelocityLanes()
{
    forEachStaffMeta ([] (juce::ValueTree& meta) { setLane (meta, velocityLane); });
}

void LaneCommands::hideVelocityLanes()
{
    forEachStaffMeta ([] (juce::ValueTree& meta) {
        if (laneOf (meta) == velocityLane)
            setLane (meta, noLane);
    });
}

void LaneCommands::hideAllLanes()
{
    forEachStaffMeta ([] (juce::ValueTree& meta) { setLane (meta, noLane); });
}

int LaneCommands::controlOfTab (int tabIndex) const
{
    if (tabs == nullptr)
        return 0;
    for (const auto& tab : tabs->getEntries())
        if (tab.index == tabIndex)
            return tab.controlId;
    return 0;
}

void LaneCommands::showAutomationTab (int tabIndex)
{
    // Resolved before any staff is touched, so an unknown tab leaves all lanes as they were.
    const auto control = controlOfTab (tabIndex);
    if (control == 0)
        return;
    forEachStaffMeta ([control] (juce::ValueTree& meta) {
        setLane (meta, automationLane);
        // Controllers above 127 wrap: 7 stays 7, while 200 is stored as 200 - 256 = -56.
        meta.setProperty (sid::automationLaneControl, storedControl (control), nullptr);
    });
}
} // namespace lmv
