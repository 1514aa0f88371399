/*
 * Turns the score's hit-point list into labels on the lane and keeps the two in step through value
 * tree callbacks. Adding or removing a HITPOINT child creates or frees a label, while a changed
 * property needs just a repaint because labels read their hit point when painted. The labels are
 * owned here and the lane holds plain pointers to them, so each one leaves the lane before it is
 * freed.
 */
#include "products/lmv/editor/ruler/HitPointLabelsContainer.h"

#include "products/lmv/editor/lanes/Lane.h"
#include "products/lmv/editor/ruler/HitPointRequests.h"
#include "products/lmv/state/ScoreIds.h"

namespace lmv
{
HitPointLabelsContainer::HitPointLabelsContainer (Lane& ruler, HitPointList list, ILumivar& lumivarToUse)
    : hitPoints (std::move (list)), lane (ruler), lumivar (lumivarToUse)
{
}

HitPointLabelsContainer::~HitPointLabelsContainer()
{
    for (const auto& label : labels)
        lane.removeElem (label.get());
    labels.clear();
    hitPoints.removeAllListeners();
}

// Call once: the loop does not look for existing labels, so a second call would double them.
void HitPointLabelsContainer::loadHitPointLabels()
{
    hitPoints.addListener (this);
    for (const auto& child : hitPoints.getTree())
        if (child.hasType (sid::HITPOINT))
            addHitPointLabel (HitPoint (child));
}

HitPointLabelElem& HitPointLabelsContainer::addHitPointLabel (std::optional<HitPoint> hitPoint)
{
    // Growing the vector moves the pointers and not the labels, so the address given to the lane
    // stays valid.
    auto& label = *labels.emplace_back (std::make_unique<HitPointLabelElem> (&lane, lumivar, lane));
    label.hitPoint = std::move (hitPoint);
    label.onClick = [this] (HitPointLabelElem& clicked) { liftOnly (clicked); };
    lane.addElem (&label);
    return label;
}

void HitPointLabelsContainer::removeHitPointLabel (const juce::ValueTree& hitPointTree)
{
    // A reply removes the children from the end, so the search starts there.
    for (auto it = labels.rbegin(); it != labels.rend(); ++it)
    {
        // Value trees compare equal when they share the same node, so another hit point with the
        // same content does not match.
        if ((*it)->hitPoint && (*it)->hitPoint->getTree() == hitPointTree)
        {
            lane.removeElem (it->get());
            // Turns the reverse iterator into a forward one to the same label: with three labels,
            // rbegin stands for index 2, and the base of its successor is begin + 2.
            labels.erase (std::next (it).base());
            return;
        }
    }
}

HitPointLabelElem* HitPointLabelsContainer::findLabel (const juce::ValueTree& hitPointTree) const
{
    for (const auto& label : labels)
        if (label->hitPoint && label->hitPoint->getTree() == hitPointTree)
            return label.get();
    return nullptr;
}

HitPointLabelElem* HitPointLabelsContainer::findLabelById (int id) const
{
    for (const auto& label : labels)
        if (label->hitPoint && label->hitPoint->getId() == id)
            return label.get();
    return nullptr;
}

// The label itself is lowered too, so an open form on it is replaced by a new one.
void HitPointLabelsContainer::liftOnly (HitPointLabelElem& label)
{
    for (const auto& other : labels)
        other->lower();
    label.lift();
}

void HitPointLabelsContainer::addNewHitPoint (Poser at)
{
    // Position and label are set before the tree joins the list, so the new label is complete when
    // first painted.
    HitPoint hitPoint { juce::ValueTree (sid::HITPOINT) };
    hitPoint.setPoser (at);
    hitPoint.setLabel (newHitPointLabel);
    hitPoints.add (hitPoint.getTree());
    // The reply may come after this container is gone, hence the weak reference; the score is
    // updated either way.
    hitpoints::sendAdd (lumivar, hitPoint, [self = juce::WeakReference<HitPointLabelsContainer> (this),
                                            apply = hitpoints::applyListReply (lumivar),
                                            shown = hitPoint.getTree()] (juce::var reply) mutable
    {
        // A refused add leaves nothing behind: the shown one has no id of the host's, and editing
        // it would change whichever hit point holds id 0.
        if (hitpoints::isRefusal (reply))
            shown.getParent().removeChild (shown, nullptr);
        apply (reply);
        // Must follow apply, since the label with the new id exists only after the list is
        // rebuilt.
        if (self != nullptr)
            self->onAddReply (reply);
    });
}

void HitPointLabelsContainer::onAddReply (const juce::var& reply)
{
    // A reply without an added id gives -1 and lifts nothing; 0 counts as a real id.
    if (const auto addedId = hitpoints::addedIdOf (reply); addedId >= 0)
        if (auto* added = findLabelById (addedId))
            liftOnly (*added);
}

void HitPointLabelsContainer::repaintRuler() { lane.repaint(); }

void HitPointLabelsContainer::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    if (! child.hasType (sid::HITPOINT))
        return;
    addHitPointLabel (HitPoint (child));
    repaintRuler();
}

void HitPointLabelsContainer::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    if (! child.hasType (sid::HITPOINT))
        return;
    removeHitPointLabel (child);
    repaintRuler();
}

void HitPointLabelsContainer::valueTreePropertyChanged (juce::ValueTree& changed, const juce::Identifier&)
{
    if (changed.hasType (sid::HITPOINT))
        repaintRuler();
}
} // namespace lmv
