#pragma once

#include "core/Product.h"
#include "products/brd/BassLineGenerator.h"
#include "products/brd/BrdIds.h"

namespace brd
{
/** The walking-bass tool. */
class Brindle final : public Product
{
public:
    Brindle();

    juce::String getProductCode() const override { return "BRD"; }
    juce::String getProductName() const override { return "Brindle"; }
    juce::String getDisplayName() const override { return "Brindle"; }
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
