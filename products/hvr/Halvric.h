#pragma once

#include "core/Product.h"

namespace hvr
{
/** The maqam key-signature tool. */
class Halvric final : public Product
{
public:
    Halvric();

    juce::String getProductCode() const override { return "HVR"; }
    juce::String getProductName() const override { return "Halvric"; }
    juce::String getDisplayName() const override { return "Halvric"; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "HVR_STATE" };
};
} // namespace hvr
