#pragma once

#include "hostlink/WebSocketAction.h"
#include "products/lmv/curves/automation/CurveNodeRef.h"
#include "products/lmv/curves/automation/CurveSpan.h"
#include "products/lmv/model/Staff.h"

namespace lmv::actions
{
/** Collects one erase sweep over a controller curve and writes it as the host's "eraseCurve"
    text: controller;staff; then, when anything was erased, A:open:B:open. */
class EraseCurve final : public WebSocketAction
{
public:
    explicit EraseCurve (Staff staffToEdit) : staff (std::move (staffToEdit)) {}

    juce::String getMethodName() override { return "eraseCurve"; }

    void reset();
    /** Widens the swept span and remembers the outermost nodes it covers on the current curve. */
    void extendTo (const Poser& p);
    /** Reads the curve as it is now, so call it after the swept nodes are gone. */
    EraseInterval getInterval() const;
    juce::String toDataStr() const;
    const CurveSpan& getSpan() const { return span; }

    bool active = false;
    int controller = 0;

private:
    Staff staff;
    CurveSpan span;
    CurveNodeRef firstErased, lastErased;
};
} // namespace lmv::actions
