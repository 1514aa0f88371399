#include "hostsim/language/CycleCollector.h"

#include "hostsim/language/ScriptObject.h"

#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace hostsim
{
namespace
{
// One lock for every collector's list: an object may be destroyed on any thread, even after its
// host has gone.
std::mutex& listLock()
{
    static std::mutex lock;
    return lock;
}

thread_local CycleCollector* currentCollector = nullptr;
} // namespace

CycleCollector::~CycleCollector()
{
    std::lock_guard<std::mutex> l (listLock());
    for (auto* object = first; object != nullptr;)
    {
        auto* next = object->nextKnown;
        object->collector = nullptr;
        object->previousKnown = object->nextKnown = nullptr;
        object = next;
    }
}

CycleCollector* CycleCollector::current() { return currentCollector; }

CycleCollector::Scope::Scope (CycleCollector& collector) : previous (currentCollector) { currentCollector = &collector; }

CycleCollector::Scope::~Scope() { currentCollector = previous; }

size_t CycleCollector::size() const
{
    std::lock_guard<std::mutex> l (listLock());
    return count;
}

void CycleCollector::join (ScriptObject& object)
{
    auto* collector = currentCollector;
    if (collector == nullptr || object.collector.load (std::memory_order_relaxed) != nullptr)
        return;
    std::lock_guard<std::mutex> l (listLock());
    object.collector = collector;
    object.previousKnown = nullptr;
    object.nextKnown = collector->first;
    if (collector->first != nullptr)
        collector->first->previousKnown = &object;
    collector->first = &object;
    ++collector->count;
}

void CycleCollector::leave (ScriptObject& object)
{
    if (object.collector.load (std::memory_order_relaxed) == nullptr)
        return;
    std::lock_guard<std::mutex> l (listLock());
    auto* collector = object.collector.load();
    if (collector == nullptr)
        return;
    (object.previousKnown != nullptr ? object.previousKnown->nextKnown : collector->first) = object.nextKnown;
    if (object.nextKnown != nullptr)
        object.nextKnown->previousKnown = object.previousKnown;
    --collector->count;
    object.collector = nullptr;
}

void CycleCollector::collect()
{
    std::vector<ObjectPtr> unreachable;
    {
        std::lock_guard<std::mutex> l (listLock());
        // Each known object's owners, less those that are known objects: what is left holds it
        // from outside. An object being destroyed has no owner left and is passed over.
        std::unordered_map<const ScriptObject*, long> outsideOwners;
        outsideOwners.reserve (count);
        for (auto* object = first; object != nullptr; object = object->nextKnown)
            if (const auto owners = object->weak_from_this().use_count(); owners > 0)
                outsideOwners.emplace (object, owners);
        for (auto& [object, owners] : outsideOwners)
            object->forEachHeld ([&outsideOwners] (const ObjectPtr& held) {
                if (auto found = outsideOwners.find (held.get()); found != outsideOwners.end())
                    --found->second;
            });
        // Everything an object held from outside reaches is in use; a work list, not recursion.
        std::unordered_set<const ScriptObject*> inUse;
        std::vector<const ScriptObject*> pending;
        for (auto& [object, owners] : outsideOwners)
            if (owners > 0)
                pending.push_back (object);
        while (! pending.empty())
        {
            const auto* object = pending.back();
            pending.pop_back();
            if (! inUse.insert (object).second)
                continue;
            object->forEachHeld ([&] (const ObjectPtr& held) {
                if (outsideOwners.count (held.get()) > 0 && inUse.count (held.get()) == 0)
                    pending.push_back (held.get());
            });
        }
        for (auto& [object, owners] : outsideOwners)
            if (inUse.count (object) == 0)
                unreachable.push_back (const_cast<ScriptObject*> (object)->shared_from_this());
    }
    // Held here until every one has let go, so none is destroyed while another still names it, and
    // none frees a long chain of others in its destructor.
    for (auto& object : unreachable)
        object->releaseHeld();
}
} // namespace hostsim
