/*
 * Declares the panel body, which owns its controls and gives access to them, while the product and
 * the state tree are shared with the rest of the panel. The controls talk to each other through
 * the tree rather than by direct calls.
 */
#pragma once

#include "products/vrnt/IVarnet.h"
#include "products/vrnt/VrnIntervalTypeWidget.h"
#include "products/vrnt/VrnKnob.h"
#include "ui/GadgetBody.h"
#include "ui/GadgetButton.h"

namespace vrnt
{
/** The panel's body: the knob, "Set Signature", "Transpose", "Play", the "m" and "By Int." toggles
    and the interval-quality column. */
class VrnGadgetBody final : public GadgetBody, private juce::ValueTree::Listener
{
public:
    VrnGadgetBody (IGadget& gadget, IVarnet& product, juce::ValueTree state);
    ~VrnGadgetBody() override;

    VrnKnob& getKnob() noexcept { return knob; }
    GadgetButton& getSetSignatureButton() noexcept { return setSignatureButton; }
    GadgetButton& getTransposeButton() noexcept { return transposeButton; }
    GadgetButton& getPlayButton() noexcept { return playButton; }
    GadgetButton& getMinorButton() noexcept { return minorButton; }
    GadgetButton& getByIntervalButton() noexcept { return byIntervalButton; }
    VrnIntervalTypeWidget& getIntervalTypeWidget() noexcept { return intervalTypeWidget; }

    void resized() override;
    void paintOverlay (juce::Graphics& g) override;

private:
    // Reached through the tree's listener list, which the constructor joins and the destructor
    // leaves.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property) override;
    void refreshMinorButton();
    void bindToggles();
    static void paintLogo (juce::Graphics& g, juce::Rectangle<float> area);

    // Held by reference and called from the button callbacks, so the product must outlive the
    // body.
    IVarnet& product;
    // A handle on the same tree that the knob and the quality column receive, so a write through
    // one is seen by all.
    VrnState state;
    VrnKnob knob;
    GadgetButton setSignatureButton, transposeButton, playButton, minorButton, byIntervalButton;
    VrnIntervalTypeWidget intervalTypeWidget;
    const juce::Colour textColour { 0xff111111 };
};
} // namespace vrnt
