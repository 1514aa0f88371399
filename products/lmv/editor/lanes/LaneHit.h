#pragma once

#include "products/lmv/model/Staff.h"

namespace lmv
{
namespace roll { class RollNote; }

/** What lies under the mouse in a track lane. Zones: 0 nothing, 1 note body, 2 note start edge,
    3 note end edge, 4 clip body, 5 clip start edge, 6 clip end edge. */
struct LaneHit
{
    int zone = 0;
    roll::RollNote* noteElem = nullptr;
    Staff staff { juce::ValueTree() };
    juce::ValueTree track;
    juce::ValueTree clip;
};
} // namespace lmv
