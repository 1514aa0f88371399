#pragma once

#include "core/Product.h"
#include "core/ProductInstallInfo.h"

namespace tml
{
/** The flute-fingering tool. */
class Tamsel final : public Product
{
public:
    Tamsel();

    static constexpr ProductIdentity identity { "TML", "Tamsel", "Tamsel" };
    juce::String getProductCode() const override { return identity.code; }
    juce::String getProductName() const override { return identity.name; }
    juce::String getDisplayName() const override { return identity.displayName; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "TML_STATE" };
    juce::ValueTree preferences { "PREFERENCES" };
};
} // namespace tml
