#pragma once

#include "products/lmv/model/ControllerCurve.h"

#include <map>
#include <utility>

namespace lmv
{
/** The first node in child order at each position of one curve, so that a pass setting many nodes
    finds each in log n instead of scanning the curve. Valid while the curve changes only through it. */
class CurveNodeIndex
{
public:
    explicit CurveNodeIndex (ControllerCurve curveToIndex);

    /** As ControllerCurve::setNode. */
    Node setNode (int barId, int pos, int val, int nodeType);

private:
    ControllerCurve curve;
    std::map<std::pair<int, int>, Node> firstAt;
};
} // namespace lmv
