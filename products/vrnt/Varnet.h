#pragma once

#include "core/Product.h"
#include "core/ProductInstallInfo.h"

namespace vrnt
{
/** The key-modulation tool. */
class Varnet final : public Product
{
public:
    Varnet();

    static constexpr ProductIdentity identity { "VRN", "Varnet", "Varnet" };
    juce::String getProductCode() const override { return identity.code; }
    juce::String getProductName() const override { return identity.name; }
    juce::String getDisplayName() const override { return identity.displayName; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "STATE" };
};
} // namespace vrnt
