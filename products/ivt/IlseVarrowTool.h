#pragma once

#include "core/Product.h"
#include "core/ProductInstallInfo.h"

namespace ivt
{
/** The parts-creation tool. */
class IlseVarrowTool final : public Product
{
public:
    IlseVarrowTool();

    static constexpr ProductIdentity identity { "IVT", "IlseVarrowTool", "IlseVarrowTool" };
    juce::String getProductCode() const override { return identity.code; }
    juce::String getProductName() const override { return identity.name; }
    juce::String getDisplayName() const override { return identity.displayName; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "IVT_STATE" };
};
} // namespace ivt
