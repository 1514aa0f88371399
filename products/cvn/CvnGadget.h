#pragma once

#include "products/cvn/CvnGadgetBody.h"
#include "products/cvn/CvnGadgetDrawer.h"
#include "ui/Gadget2.h"

namespace cvn
{
/** The harp panel: the body with the pedalboard and the glissando and diagram controls, and the
    options drawer on its left. Ctrl+Z and Ctrl+Y undo and redo in the score. */
class CvnGadget final : public Gadget2
{
public:
    explicit CvnGadget (juce::ValueTree stateTree);
    ~CvnGadget() override;

    std::function<void()> onApply, onInsertDiagram, onUndo, onRedo;

    CvnGadgetBody& getBody() noexcept { return cvnBody; }
    CvnGadgetDrawer& getDrawer() noexcept { return drawer; }

    void layoutContent() override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    CvnGadgetBody cvnBody;
    CvnGadgetDrawer drawer;
};
} // namespace cvn
