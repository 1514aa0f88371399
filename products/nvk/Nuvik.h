#pragma once

#include "core/Product.h"

namespace nvk
{
/** The AI assistant. */
class Nuvik final : public Product
{
public:
    Nuvik();

    juce::String getProductCode() const override { return "NVK"; }
    juce::String getProductName() const override { return "Nuvik"; }
    juce::String getDisplayName() const override { return "Nuvik"; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "NVK_STATE" };
    juce::ValueTree preferences { "NVK_PREFERENCES" };
};
} // namespace nvk
