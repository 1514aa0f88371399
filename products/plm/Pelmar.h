#pragma once

#include "core/Product.h"

namespace plm
{
/** The page-layout tool; its state lives in memory only. */
class Pelmar final : public Product
{
public:
    Pelmar();

    juce::String getProductCode() const override { return "PLM"; }
    juce::String getProductName() const override { return "Pelmar"; }
    juce::String getDisplayName() const override { return "Pelmar"; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "STATE" };
};
} // namespace plm
