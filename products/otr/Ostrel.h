#pragma once

#include "core/Product.h"
#include "core/ProductInstallInfo.h"

namespace otr
{
/** The stem-export tool. */
class Ostrel final : public Product
{
public:
    Ostrel();

    static constexpr ProductIdentity identity { "OTR", "Ostrel", "Ostrel" };
    juce::String getProductCode() const override { return identity.code; }
    juce::String getProductName() const override { return identity.name; }
    juce::String getDisplayName() const override { return identity.displayName; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "OTR_STATE" };
};
} // namespace otr
