/*
 * Exposes a hit point's properties as typed values on its tree, where an absent id or time reads
 * as 0.
 */
#include "products/lmv/model/HitPoint.h"

#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
int HitPoint::getId() const { return tree.getProperty (sid::id, 0); }
void HitPoint::setId (int id) { tree.setProperty (sid::id, id, nullptr); }
Poser HitPoint::getPoser() const { return Poser::fromTree (tree); }

void HitPoint::setPoser (const Poser& poser)
{
    // Listeners are told after each write, so on the first they can see the new bar with the old
    // position.
    tree.setProperty (sid::barId, poser.barId, nullptr);
    tree.setProperty (sid::pos, poser.pos, nullptr);
}

int HitPoint::getTimeMillis() const { return tree.getProperty (sid::timeMillis, 0); }
void HitPoint::setTimeMillis (int millis) { tree.setProperty (sid::timeMillis, millis, nullptr); }
juce::String HitPoint::getLabel() const { return tree[sid::label].toString(); }
void HitPoint::setLabel (const juce::String& label) { tree.setProperty (sid::label, label, nullptr); }
} // namespace lmv
