#pragma once

#include "core/Product.h"
#include "core/ProductInstallInfo.h"

namespace fnc
{
/** The cello chord-diagram tool. */
class FncProduct final : public Product
{
public:
    FncProduct();

    static constexpr ProductIdentity identity { "FNC", "Fennic", "Fennic" };
    juce::String getProductCode() const override { return identity.code; }
    juce::String getProductName() const override { return identity.name; }
    juce::String getDisplayName() const override { return identity.displayName; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "FNC_STATE" };
    juce::ValueTree library { "STATE" };
};
} // namespace fnc
