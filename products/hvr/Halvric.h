#pragma once

#include "core/Product.h"
#include "core/ProductInstallInfo.h"

namespace hvr
{
/** The maqam key-signature tool. */
class Halvric final : public Product
{
public:
    Halvric();

    static constexpr ProductIdentity identity { "HVR", "Halvric", "Halvric" };
    juce::String getProductCode() const override { return identity.code; }
    juce::String getProductName() const override { return identity.name; }
    juce::String getDisplayName() const override { return identity.displayName; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "HVR_STATE" };
};
} // namespace hvr
