#pragma once

#include "core/Product.h"
#include "core/ProductInstallInfo.h"

namespace cvn
{
/** The harp pedal and glissando tool. */
class Corvane final : public Product
{
public:
    Corvane();

    static constexpr ProductIdentity identity { "CVN", "Corvane", "Corvane" };
    juce::String getProductCode() const override { return identity.code; }
    juce::String getProductName() const override { return identity.name; }
    juce::String getDisplayName() const override { return identity.displayName; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "STATE" };
};
} // namespace cvn
