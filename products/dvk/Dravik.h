#pragma once

#include "core/Product.h"

namespace dvk
{
/** The MIDI-transfer tool. */
class Dravik final : public Product
{
public:
    Dravik();

    juce::String getProductCode() const override { return "DVK"; }
    juce::String getProductName() const override { return "Dravik"; }
    juce::String getDisplayName() const override { return "Dravik"; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "DVK_STATE" };
};
} // namespace dvk
