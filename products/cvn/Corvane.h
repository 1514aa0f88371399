#pragma once

#include "core/Product.h"

namespace cvn
{
/** The harp pedal and glissando tool. */
class Corvane final : public Product
{
public:
    Corvane();

    juce::String getProductCode() const override { return "CVN"; }
    juce::String getProductName() const override { return "Corvane"; }
    juce::String getDisplayName() const override { return "Corvane"; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "STATE" };
};
} // namespace cvn
