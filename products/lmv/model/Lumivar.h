#pragma once

#include "core/Product.h"

namespace lmv
{
/** The MIDI editor. */
class Lumivar final : public Product
{
public:
    Lumivar();

    juce::String getProductCode() const override { return "LMV"; }
    juce::String getProductName() const override { return "Lumivar"; }
    juce::String getDisplayName() const override { return "Lumivar Studio"; }
    /** The host plug-in "OV_Lumivar" as built into the program. */
    juce::String getHostPluginSource() const override;

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "LMV_STATE" };
    juce::ValueTree preferences { "LMV_PREFERENCES" };
};
} // namespace lmv
