#pragma once

#include "core/Product.h"

namespace fnc
{
/** The cello chord-diagram tool. */
class FncProduct final : public Product
{
public:
    FncProduct();

    juce::String getProductCode() const override { return "FNC"; }
    juce::String getProductName() const override { return "Fennic"; }
    juce::String getDisplayName() const override { return "Fennic"; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "FNC_STATE" };
    juce::ValueTree library { "STATE" };
};
} // namespace fnc
