#pragma once

#include "core/Product.h"

namespace kyr
{
/** The plug-in scan-list manager. */
class Kyrrin final : public Product
{
public:
    Kyrrin();

    juce::String getProductCode() const override { return "KYR"; }
    juce::String getProductName() const override { return "Kyrrin"; }
    juce::String getDisplayName() const override { return "Kyrrin"; }
    juce::String getHostPluginSource() const override { return {}; }
    /** Lives without the host until its window is closed. */
    bool keepsKitAlive() const override { return true; }
    bool hasStartMenuShortcut() const override { return true; }
    /** A 512 by 512 PNG image. */
    utils::EmbeddedData getShortcutIcon() const override;

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "KYR_STATE" };
};
} // namespace kyr
