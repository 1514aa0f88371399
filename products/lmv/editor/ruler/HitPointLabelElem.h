#pragma once

#include "products/lmv/editor/lanes/LaneElem.h"
#include "products/lmv/editor/ruler/HitPointForm.h"
#include "products/lmv/model/HitPoint.h"

#include <functional>
#include <memory>
#include <optional>

namespace lmv
{
class ILumivar;

/** A hit point's yellow tab on the ruler. A click lifts it and opens its edit form; only a lifted
    label can be dragged to a new position. */
class HitPointLabelElem final : public LaneElem
{
public:
    enum PointerState { Normal = 0, Hovered = 1, Pressed = 2, Dragging = 3 };

    static constexpr float labelWidth = 100.0f, labelHeight = 12.0f, restingY = 28.0f, liftedY = 25.0f;

    HitPointLabelElem (ILane* ruler, ILumivar& lumivar, juce::Component& rulerComponent);
    ~HitPointLabelElem();

    float getLabelX() const;
    juce::Rectangle<float> getBounds() override;
    void paint (juce::Graphics& g) override;
    juce::String getTypeName() const override { return "HitPointLabelElem"; }

    void setPointerState (int state);
    int getPointerState() const { return pointerState; }
    void lift();
    void lower();
    bool isLifted() const { return lifted; }
    void showHitPointForm();
    HitPointForm* getForm() const { return form.get(); }

    std::function<void (HitPointLabelElem&)> onClick;
    std::optional<HitPoint> hitPoint;
    float dragX = 0.0f;

private:
    void closeForm();

    ILumivar& lumivar;
    juce::Component& rulerComponent;
    std::unique_ptr<HitPointForm> form;
    int pointerState = Normal;
    bool lifted = false;
};
} // namespace lmv
