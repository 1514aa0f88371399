#pragma once

#include "core/Product.h"

namespace otr
{
/** The stem-export tool. */
class Ostrel final : public Product
{
public:
    Ostrel();

    juce::String getProductCode() const override { return "OTR"; }
    juce::String getProductName() const override { return "Ostrel"; }
    juce::String getDisplayName() const override { return "Ostrel"; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "OTR_STATE" };
};
} // namespace otr
