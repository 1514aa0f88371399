#pragma once

#include <atomic>

namespace hostsim
{
class ScriptObject;

/** Frees the plug-in data that only reference cycles keep: a dictionary holding itself, two
    arrays naming each other, a dictionary whose bound method holds the plug-in that keeps it.

    It knows every script object of its host that holds another (an object joins when it first
    stores one, and leaves as it is destroyed). It needs no list of what keeps data alive: an object
    whose owners outnumber the objects it knows holding it is held from outside (a plug-in's
    globals, a score, a running call, anything in C++), and so is everything it reaches. What is
    left is held only from inside itself: collect() makes it let go of what it holds, so it ends. */
class CycleCollector
{
public:
    CycleCollector() = default;
    /** Objects still known are left to their owners. */
    ~CycleCollector();
    CycleCollector (const CycleCollector&) = delete;
    CycleCollector& operator= (const CycleCollector&) = delete;

    /** Frees what no holder outside the known objects reaches. Called with no plug-in code running. */
    void collect();
    /** How many objects it knows now. */
    size_t size() const;

    /** The collector of the objects this thread makes and fills now; null outside a host's work. */
    static CycleCollector* current();

    /** Makes this collector the current one while it lives. */
    class Scope
    {
    public:
        explicit Scope (CycleCollector& collector);
        ~Scope();
        Scope (const Scope&) = delete;
        Scope& operator= (const Scope&) = delete;

    private:
        CycleCollector* previous;
    };

private:
    friend class ScriptObject;
    /** Called by the object that first stores another; nothing when it is known already or no
        collector is current. */
    static void join (ScriptObject& object);
    /** Called as the object is destroyed. */
    static void leave (ScriptObject& object);

    ScriptObject* first = nullptr; // the known objects, linked through themselves
    size_t count = 0;
};
} // namespace hostsim
