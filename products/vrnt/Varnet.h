#pragma once

#include "core/Product.h"

namespace vrnt
{
/** The key-modulation tool. */
class Varnet final : public Product
{
public:
    Varnet();

    juce::String getProductCode() const override { return "VRN"; }
    juce::String getProductName() const override { return "Varnet"; }
    juce::String getDisplayName() const override { return "Varnet"; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "STATE" };
};
} // namespace vrnt
