#pragma once

#include "products/lmv/curves/velocity/KeyEditorHubMsg.h"
#include "ui/Tab.h"

namespace lmv::ve
{
/** The "Ve" tab that switches every staff's velocity lane on and off. */
class VelTab final : public gui::Tab, public KeyEditorHubMsgSender
{
public:
    VelTab();

    void mouseDown (const juce::MouseEvent&) override;
    void paintContent (juce::Graphics& g, juce::Rectangle<float> area) override;
    void stateChanged (int newState) override;
};
} // namespace lmv::ve
