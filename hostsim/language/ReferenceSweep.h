#pragma once

#include "hostsim/language/ScriptObject.h"

#include <vector>

namespace hostsim
{
/** Ends the reference cycles that plug-in data forms and shared ownership alone never frees: a
    dictionary whose bound methods hold the plug-in that keeps the dictionary in a global, or two
    dictionaries naming each other. */
class ReferenceSweep
{
public:
    /** Makes every object reachable from `leaving`, and not from `staying`, let go of what it holds. */
    static void release (const std::vector<ObjectPtr>& leaving, const std::vector<ObjectPtr>& staying);

private:
    static std::vector<ObjectPtr> reachable (const std::vector<ObjectPtr>& roots);
};
} // namespace hostsim
