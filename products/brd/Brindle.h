#pragma once

#include "core/Product.h"
#include "core/ProductInstallInfo.h"
#include "products/brd/BassLineGenerator.h"
#include "products/brd/BrdIds.h"

namespace brd
{
/** The walking-bass tool. */
class Brindle final : public Product
{
public:
    Brindle();

    static constexpr ProductIdentity identity { "BRD", "Brindle", "Brindle" };
    juce::String getProductCode() const override { return identity.code; }
    juce::String getProductName() const override { return identity.name; }
    juce::String getDisplayName() const override { return identity.displayName; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { ids::STATE };
    const int lowestPitch;
    const int highestPitch;
    BassLineGenerator generator { state };
};
} // namespace brd
