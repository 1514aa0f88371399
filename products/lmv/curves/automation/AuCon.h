#pragma once

#include "products/lmv/curves/automation/AuLane.h"
#include "products/lmv/curves/automation/AuLaneTool.h"
#include "products/lmv/curves/automation/IAuCon.h"
#include "ui/MessageListener.h"
#include "ui/MessageSender.h"

#include <map>
#include <memory>

namespace lmv::au
{
/** One automation lane and drawing tool per automation tab of a staff, all hidden but the one
    shown; passes "OPEN_NODE_PANEL" on to its own listeners. The lanes follow the tab list each
    time a tab is shown. */
class AuCon final : public IAuCon, public juce::Component, public gui::MessageListener, public gui::MessageSender
{
public:
    AuCon (Staff staff, ILumivar& lumivar, LaneContext context);
    ~AuCon() override;

    /** Brings the lanes up to the tab list, then shows the lane of that tab. */
    void showControl (int tabIndex);
    int getShownTab() const { return shownTab; }
    /** The lane of a tab index, or null. */
    AuLane* getLane (int tabIndex) const;
    AuLaneTool* getTool (int tabIndex) const;
    const std::map<int, std::unique_ptr<AuLane>>& getLanes() const { return lanes; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void handleMessage (gui::Message& message) override;

private:
    /** A lane per tab, over the tab's controller; lanes of tabs gone are dropped. */
    void syncLanes();

    std::map<int, std::unique_ptr<AuLane>> lanes;
    std::map<int, std::unique_ptr<AuLaneTool>> tools;
    ILumivar& lumivar;
    int shownTab = 0;
    Staff staff;
    LaneContext context;
};
} // namespace lmv::au
