/*
 * Declares a panel body whose pedalboard and diagram work on one shared state tree, with its two
 * main buttons reported through callbacks.
 */
#pragma once

#include "products/cvn/CvnPedalDiagram.h"
#include "products/cvn/CvnPedalboard.h"
#include "ui/GadgetBody.h"
#include "ui/GadgetButton.h"

namespace cvn
{
/** The harp panel's body: banner, pedalboard, the glissando controls and the pedal diagram
    with its insert button. */
class CvnGadgetBody final : public GadgetBody
{
public:
    CvnGadgetBody (IGadget& owner, juce::ValueTree stateTree);

    // Either may stay empty; the press is then ignored.
    std::function<void()> onApply, onInsertDiagram;

    CvnPedalboard& getPedalboard() noexcept { return pedalboard; }
    CvnPedalDiagram& getDiagram() noexcept { return diagram; }
    GadgetButton& getWrittenOutButton() noexcept { return writtenOutButton; }
    GadgetButton& getApplyButton() noexcept { return applyButton; }
    GadgetButton& getInsertDiagramButton() noexcept { return insertDiagramButton; }
    GadgetButton& getOptionsButton() noexcept { return optionsButton; }

    void resized() override;
    void paintOverlay (juce::Graphics& g) override;

    static constexpr juce::uint32 headingColour = 0xfff4e295;

private:
    // Must stay declared before the pedalboard and the diagram: members are initialised in
    // declaration order, and both take this tree in their initialisers.
    juce::ValueTree state;
    IGadget& gadget;
    CvnPedalboard pedalboard { state };
    GadgetButton writtenOutButton, applyButton, insertDiagramButton, optionsButton;
    CvnPedalDiagram diagram { state };
    juce::Image banner;
};
} // namespace cvn
