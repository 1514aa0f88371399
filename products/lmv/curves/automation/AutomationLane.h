#pragma once

#include "products/lmv/curves/automation/AuCon.h"

namespace lmv
{
/** A staff's automation lane in its track row: the container of its controller lanes. */
class AutomationLane final : public juce::Component
{
public:
    AutomationLane (Staff staff, ILumivar& lumivar, LaneContext context);

    au::AuCon& getContainer() { return *container; }
    void resized() override;

private:
    std::unique_ptr<au::AuCon> container;
};
} // namespace lmv
