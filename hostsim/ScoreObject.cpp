/*
 * Turns the weak pointer into the data, or a ScriptError once the score is gone.
 */
#include "hostsim/ScoreObject.h"

#include "hostsim/ScriptError.h"

namespace hostsim
{
SimScore& ScoreObject::score() const
{
    auto s = data.lock();
    if (s == nullptr)
        throw ScriptError ("the score has been closed");
    return *s;
}
} // namespace hostsim
