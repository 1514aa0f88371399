#pragma once

#include "hostsim/HostObject.h"
#include "hostsim/SimScore.h"

namespace hostsim
{
/** An object of a score as plug-ins see it: the score itself ("Score"), its system staff
    ("Staff") or one of that staff's bars ("Bar", with its 1-based number). It stays valid only
    while its score is open in the host. */
class ScoreObject : public HostObject
{
public:
    explicit ScoreObject (std::weak_ptr<SimScore> scoreData, const juce::String& kind = "Score", int barNumber = 0)
        : HostObject (kind), data (std::move (scoreData)), number (barNumber)
    {
    }

    bool isValid() const { return ! data.expired(); }
    /** The score's data; throws ScriptError when the score has been closed. */
    SimScore& score() const;
    std::weak_ptr<SimScore> scoreData() const { return data; }
    int barNumber() const { return number; }

private:
    std::weak_ptr<SimScore> data;
    int number;
};
} // namespace hostsim
