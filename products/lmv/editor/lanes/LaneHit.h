#pragma once

#include "products/lmv/model/Staff.h"

namespace lmv
{
namespace roll { class RollNote; }

/** What lies under the mouse in a track lane. */
struct LaneHit
{
    // The numbers are the ones the hit record has always carried.
    enum Zone { nothing = 0, noteBody = 1, noteStart = 2, noteEnd = 3, clipBody = 4, clipStart = 5, clipEnd = 6 };

    Zone zone = nothing;
    roll::RollNote* noteElem = nullptr;
    Staff staff { juce::ValueTree() };
    juce::ValueTree track;
    juce::ValueTree clip;
};
} // namespace lmv
