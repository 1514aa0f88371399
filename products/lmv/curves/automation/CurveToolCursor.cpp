/*
 * Maps a tool kind to a standard JUCE cursor; a kind without a case of its own gets the normal
 * arrow.
 */
#include "products/lmv/curves/automation/CurveToolCursor.h"

namespace lmv
{
juce::MouseCursor curveToolCursor (int kind)
{
    switch (kind)
    {
        case 4:
        case 5:
            return juce::MouseCursor::CrosshairCursor;
        case 6:
            return juce::MouseCursor::DraggingHandCursor;
        case 8:
            return juce::MouseCursor::PointingHandCursor;
        default:
            return juce::MouseCursor::NormalCursor;
    }
}
} // namespace lmv
