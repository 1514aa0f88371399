#pragma once

#include "core/Product.h"
#include "core/ProductInstallInfo.h"

namespace nvk
{
/** The AI assistant. */
class Nuvik final : public Product
{
public:
    Nuvik();

    static constexpr ProductIdentity identity { "NVK", "Nuvik", "Nuvik" };
    juce::String getProductCode() const override { return identity.code; }
    juce::String getProductName() const override { return identity.name; }
    juce::String getDisplayName() const override { return identity.displayName; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "NVK_STATE" };
    juce::ValueTree preferences { "NVK_PREFERENCES" };
};
} // namespace nvk
