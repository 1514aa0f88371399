#pragma once

#include "hostsim/HostObject.h"
#include "hostsim/SimScore.h"

namespace hostsim
{
/** A score as plug-ins see it. It stays valid only while its score is open in the host. */
class ScoreObject : public HostObject
{
public:
    explicit ScoreObject (std::weak_ptr<SimScore> scoreData) : HostObject ("Score"), data (std::move (scoreData)) {}

    bool isValid() const { return ! data.expired(); }
    /** The score's data; throws ScriptError when the score has been closed. */
    SimScore& score() const;

private:
    std::weak_ptr<SimScore> data;
};
} // namespace hostsim
