/*
 * Moves the staff and context into the velocity container and makes that container visible.
 */
#include "products/lmv/curves/velocity/VelocityLane.h"

namespace lmv
{
VelocityLane::VelocityLane (Staff staff, ILumivar& lumivar, LaneContext context)
    : container (std::move (staff), lumivar, std::move (context))
{
    addAndMakeVisible (container);
}
} // namespace lmv
