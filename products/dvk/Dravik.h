#pragma once

#include "core/Product.h"
#include "core/ProductInstallInfo.h"

namespace dvk
{
/** The MIDI-transfer tool. */
class Dravik final : public Product
{
public:
    Dravik();

    static constexpr ProductIdentity identity { "DVK", "Dravik", "Dravik" };
    juce::String getProductCode() const override { return identity.code; }
    juce::String getProductName() const override { return identity.name; }
    juce::String getDisplayName() const override { return identity.displayName; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "DVK_STATE" };
};
} // namespace dvk
