/*
 * Tracks the outermost nodes an erase sweep has met and turns them into the interval to clear. The
 * nodes are kept by value because the interval is worked out once they have left the curve.
 */
#include "products/lmv/curves/automation/EraseCurve.h"

namespace lmv::actions
{
void EraseCurve::reset()
{
    span.reset();
    firstErased = {};
    lastErased = {};
}

void EraseCurve::extendTo (const Poser& p)
{
    span.extendTo (p);
    const auto curve = staff.findCurve (controller);
    if (! curve)
        return;
    // A node found earlier may already be gone from the curve, so a new find replaces the
    // remembered one only if it lies further out.
    if (const auto first = curve->findFirstInRange (span.from, span.to))
        if (firstErased.null || first->getPoser() < firstErased.getPoser())
            firstErased = CurveNodeRef::of (*first);
    if (const auto last = curve->findLastInRange (span.from, span.to))
        if (lastErased.null || last->getPoser() > lastErased.getPoser())
            lastErased = CurveNodeRef::of (*last);
}

// With the swept nodes gone, the search from each erased end finds the surviving neighbour, which
// becomes an open end. If 480 was erased between 0 and 960, the interval runs from 0 to 960, both
// open. Where no neighbour survives, the erased node itself stays as a closed end.
EraseInterval EraseCurve::getInterval() const
{
    EraseInterval interval { firstErased, lastErased, false, false };
    const auto curve = staff.findCurve (controller);
    if (! curve || firstErased.null || lastErased.null)
        return interval;
    if (const auto before = curve->findLastAtOrBefore (firstErased.getPoser()))
    {
        interval.from = CurveNodeRef::of (*before);
        interval.fromOpen = true;
    }
    if (const auto after = curve->findFirstAtOrAfter (lastErased.getPoser()))
    {
        interval.to = CurveNodeRef::of (*after);
        interval.toOpen = true;
    }
    return interval;
}

juce::String EraseCurve::toDataStr() const
{
    const auto head = curveRequestHead (controller, staff.getId());
    if (firstErased.null || lastErased.null)
        return head;
    const auto i = getInterval();
    return head + i.from.toString() + ":" + (i.fromOpen ? "1" : "0") + ":" + i.to.toString() + ":" + (i.toOpen ? "1" : "0");
}
} // namespace lmv::actions
