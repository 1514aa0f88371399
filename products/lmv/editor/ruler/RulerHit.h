#pragma once

namespace lmv
{
class HitPointLabelElem;
}

namespace lmv::ruler
{
/** What a press on the ruler landed on. The label is only good for the press it came with. */
struct RulerHit
{
    enum Kind { PlayFromButton = 0, HitPointLabel = 1, UpperStrip = 2, LowerStrip = 3 };

    Kind kind = UpperStrip;
    HitPointLabelElem* label = nullptr;
};
} // namespace lmv::ruler
