/*
 * Wraps one staff's automation container in a track overlay, making it a visible child that fills
 * the whole lane at every resize.
 */
#include "products/lmv/curves/automation/AutomationLane.h"

namespace lmv
{
AutomationLane::AutomationLane (Staff staff, ILumivar& lumivar, LaneContext context)
    : container (std::make_unique<au::AuCon> (std::move (staff), lumivar, std::move (context)))
{
    addAndMakeVisible (*container);
}

void AutomationLane::resized() { container->setBounds (getLocalBounds()); }
} // namespace lmv
