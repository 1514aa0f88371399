#pragma once

#include "core/Product.h"

namespace tml
{
/** The flute-fingering tool. */
class Tamsel final : public Product
{
public:
    Tamsel();

    juce::String getProductCode() const override { return "TML"; }
    juce::String getProductName() const override { return "Tamsel"; }
    juce::String getDisplayName() const override { return "Tamsel"; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "TML_STATE" };
    juce::ValueTree preferences { "PREFERENCES" };
};
} // namespace tml
