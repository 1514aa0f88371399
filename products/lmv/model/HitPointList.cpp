/*
 * Keeps a hit point tree together with a record of the listeners registered through this object,
 * so that they can be taken off again when it is destroyed or assigned to.
 */
#include "products/lmv/model/HitPointList.h"

namespace lmv
{
HitPointList::~HitPointList()
{
    removeAllListeners();
}

HitPointList& HitPointList::operator= (const HitPointList& other)
{
    // Without this check a self-assignment would drop the list's own listeners.
    if (this != &other)
    {
        // Must run while tree still refers to the old data; the other list's listeners are not
        // taken over.
        removeAllListeners();
        tree = other.tree;
    }
    return *this;
}

HitPointList::HitPointList (HitPointList&& other) noexcept
    : tree (other.tree), listeners (std::move (other.listeners))
{
    other.listeners.clear();
}

HitPointList& HitPointList::operator= (HitPointList&& other) noexcept
{
    if (this != &other)
    {
        removeAllListeners();
        tree = other.tree;
        listeners = std::move (other.listeners);
        other.listeners.clear();
    }
    return *this;
}

void HitPointList::add (const juce::ValueTree& hitPoint)
{
    tree.appendChild (hitPoint, nullptr);
}

void HitPointList::clear()
{
    // Registered listeners stay and are told of the removals.
    tree.removeAllChildren (nullptr);
}

void HitPointList::addListener (juce::ValueTree::Listener* listener)
{
    if (listener == nullptr)
        return;
    tree.addListener (listener);
    listeners.push_back (listener);
}

void HitPointList::removeAllListeners()
{
    for (auto* l : listeners)
        tree.removeListener (l);
    listeners.clear();
}
} // namespace lmv
