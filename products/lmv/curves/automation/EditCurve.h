#pragma once

#include "hostlink/WebSocketAction.h"
#include "products/lmv/curves/automation/CurveSpan.h"
#include "products/lmv/model/Staff.h"

namespace lmv::actions
{
/** Collects one drawn run of controller nodes and writes it as the host's "editCurve" text:
    controller;staff;left anchor;first;last;right anchor;bars, nodes as barId,pos,val,F with F 1 for
    a ramp. */
class EditCurve final : public WebSocketAction
{
public:
    EditCurve (Staff staffToEdit, int controllerNumber);

    juce::String getMethodName() override { return "editCurve"; }

    void reset() { span.reset(); }
    void extendTo (const Poser& p) { span.extendTo (p); }
    const CurveSpan& getSpan() const { return span; }
    juce::String toDataStr() const;

    bool drawing = false;

private:
    Staff staff;
    int controller;
    CurveSpan span;
};
} // namespace lmv::actions
