#pragma once

#include "core/Product.h"

namespace ivt
{
/** The parts-creation tool. */
class IlseVarrowTool final : public Product
{
public:
    IlseVarrowTool();

    juce::String getProductCode() const override { return "IVT"; }
    juce::String getProductName() const override { return "IlseVarrowTool"; }
    juce::String getDisplayName() const override { return "IlseVarrowTool"; }
    juce::String getHostPluginSource() const override { return {}; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "IVT_STATE" };
};
} // namespace ivt
