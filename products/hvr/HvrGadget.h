#pragma once

#include "products/hvr/ApplyTargetWidget.h"
#include "products/hvr/SignatureBuilder.h"
#include "ui/Gadget2.h"

namespace hvr
{
/** The maqam signature panel: the builder on top, the "Apply Sound" switch in the options box,
    the apply target and the "Apply" button. Every control writes straight into the state. */
class HvrGadget final : public Gadget2, private juce::ValueTree::Listener
{
public:
    explicit HvrGadget (State state);
    ~HvrGadget() override;

    /** Set by the product: a press on "Apply". */
    std::function<void()> onApply;

    GadgetButton& getApplyButton() noexcept { return applyButton; }
    GadgetButton& getApplySoundButton() noexcept { return applySoundButton; }
    SignatureBuilder& getBuilder() noexcept { return builder; }
    ApplyTargetWidget& getApplyTargetWidget() noexcept { return targetWidget; }

    void paintBody (juce::Graphics& g) override;
    void paintOverlay (juce::Graphics& g) override;
    void layoutContent() override;

private:
    void refreshApplySound();
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;

    State state;
    juce::ValueTree tree;
    juce::Image headImage;
    GadgetButton applyButton, applySoundButton;
    SignatureBuilder builder;
    ApplyTargetWidget targetWidget;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HvrGadget)
};
} // namespace hvr
