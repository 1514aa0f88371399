#pragma once

#include "core/Product.h"
#include "core/ProductInstallInfo.h"

namespace plm
{
/** The page-layout tool; its state lives in memory only. */
class Pelmar final : public Product
{
public:
    Pelmar();

    static constexpr ProductIdentity identity { "PLM", "Pelmar", "Pelmar" };
    juce::String getProductCode() const override { return identity.code; }
    juce::String getProductName() const override { return identity.name; }
    juce::String getDisplayName() const override { return identity.displayName; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "STATE" };
};
} // namespace plm
