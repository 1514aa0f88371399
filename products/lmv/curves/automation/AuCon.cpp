/*
 * Keeps a lane and its drawing tool under the index of each automation tab. The maps are matched
 * to the tab list on construction and again whenever a tab is shown; new lanes start hidden, and
 * showing a tab only switches visibility. A tool is built on a reference to its lane, so it is
 * released before that lane wherever either is dropped.
 */
#include "products/lmv/curves/automation/AuCon.h"

#include "products/lmv/curves/automation/AuTabSvc.h"
#include "products/lmv/model/ILumivar.h"

#include <algorithm>
#include <set>

namespace lmv::au
{
AuCon::AuCon (Staff staffToShow, ILumivar& product, LaneContext laneContext)
    : lumivar (product), staff (std::move (staffToShow)), context (std::move (laneContext))
{
    syncLanes();
}

void AuCon::syncLanes()
{
    const auto& entries = lumivar.getAuTabSvc()->getEntries();
    const auto hasTab = [&entries] (int index) {
        return std::any_of (entries.begin(), entries.end(), [index] (const AuTabConfig& tab) { return tab.index == index; });
    };
    for (auto it = lanes.begin(); it != lanes.end();)
    {
        if (hasTab (it->first))
            ++it;
        else
        {
            tools.erase (it->first);
            it = lanes.erase (it);
        }
    }
    std::set<int> placed;
    for (const auto& tab : entries)
    {
        // An index not seen before gets an empty entry here, which the null test below fills.
        auto& lane = lanes[tab.index];
        // A tab given another controller in the preferences needs a lane over that controller's curve;
        // a later tab repeating an index keeps the first one's lane.
        if (placed.insert (tab.index).second && lane != nullptr
            && lane->getController() != (int) static_cast<std::uint8_t> (tab.controlId))
        {
            tools.erase (tab.index);
            lane.reset();
        }
        if (lane == nullptr)
        {
            lane = std::make_unique<AuLane> (staff, static_cast<std::uint8_t> (tab.controlId), context, lumivar);
            auto& tool = tools[tab.index];
            tool = std::make_unique<AuLaneTool> (*lane, lumivar);
            // The lane receives plain pointers, while ownership of the tool stays with the map.
            lane->setTool (tool.get());
            lane->setHoverHandler (tool.get());
            tool->attachTo (*lane);
            addChildComponent (*lane);
        }
        // Applied to existing lanes as well, so changed tab colours arrive without rebuilding the
        // lane.
        lane->setTabColour (juce::Colour (tab.colour));
        lane->setCurveColour (juce::Colour (tab.darkColour));
    }
    // Called directly because new lanes still need bounds although this component's own size has
    // not changed.
    resized();
}

AuCon::~AuCon()
{
    // Clearing here, in this order, also lets the lanes go while the staff and context members
    // still exist.
    tools.clear();
    lanes.clear();
}

AuLane* AuCon::getLane (int tabIndex) const
{
    const auto it = lanes.find (tabIndex);
    return it != lanes.end() ? it->second.get() : nullptr;
}

AuLaneTool* AuCon::getTool (int tabIndex) const
{
    const auto it = tools.find (tabIndex);
    return it != tools.end() ? it->second.get() : nullptr;
}

void AuCon::showControl (int tabIndex)
{
    // Has to come first, or a tab just added would have no lane to show. An index without a lane
    // hides them all.
    syncLanes();
    shownTab = tabIndex;
    for (auto& [index, lane] : lanes)
        lane->setVisible (index == tabIndex);
    repaint();
}

void AuCon::paint (juce::Graphics& g) { g.fillAll (juce::Colour (0xbbffffff)); }

void AuCon::resized()
{
    for (auto& [index, lane] : lanes)
        lane->setBounds (getLocalBounds());
}

void AuCon::handleMessage (gui::Message& message)
{
    // Other messages end here and do not reach this component's listeners.
    if (message.getText() == "OPEN_NODE_PANEL")
        send (message);
}
} // namespace lmv::au
