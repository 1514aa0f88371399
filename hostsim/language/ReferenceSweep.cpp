#include "hostsim/language/ReferenceSweep.h"

#include <unordered_set>

namespace hostsim
{
std::vector<ObjectPtr> ReferenceSweep::reachable (const std::vector<ObjectPtr>& roots)
{
    std::vector<ObjectPtr> found;
    std::unordered_set<const ScriptObject*> seen;
    // A work list, not recursion: plug-in data can nest deeper than the stack allows.
    std::vector<ObjectPtr> pending (roots.begin(), roots.end());
    while (! pending.empty())
    {
        auto object = std::move (pending.back());
        pending.pop_back();
        if (object == nullptr || ! seen.insert (object.get()).second)
            continue;
        object->forEachHeld ([&pending] (const ObjectPtr& held) { pending.push_back (held); });
        found.push_back (std::move (object));
    }
    return found;
}

void ReferenceSweep::release (const std::vector<ObjectPtr>& leaving, const std::vector<ObjectPtr>& staying)
{
    std::unordered_set<const ScriptObject*> kept;
    for (auto& object : reachable (staying))
        kept.insert (object.get());
    // `gone` holds every object until all have let go, so none is destroyed while it is visited.
    const auto gone = reachable (leaving);
    for (auto& object : gone)
        if (kept.count (object.get()) == 0)
            object->releaseHeld();
}
} // namespace hostsim
