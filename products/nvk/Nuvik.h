#pragma once

#include "core/Product.h"
#include "core/ProductInstallInfo.h"
#include "products/nvk/client/Preferences.h"
#include "products/nvk/client/State.h"

namespace nvk
{
/** The AI assistant. */
class Nuvik final : public Product
{
public:
    Nuvik();

    static constexpr ProductIdentity identity { "NVK", "Nuvik", "Nuvik" };
    juce::String getProductCode() const override { return identity.code; }
    juce::String getProductName() const override { return identity.name; }
    juce::String getDisplayName() const override { return identity.displayName; }
    juce::String getHostPluginSource() const override { return hostPluginText(); }
    /** The assistant's host plug-in as the kit installs it. */
    static juce::String hostPluginText();

    State getState() const { return state; }
    Preferences getPreferences() const { return preferences; }
    /** Writes "nvk-preferences.xml" readable by its owner alone: it holds the device token. */
    bool savePreferencesFile() const;

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    static State loadState (const Nuvik& product);
    static Preferences loadPreferencesFile (const Nuvik& product);

    State state;
    Preferences preferences;
};
} // namespace nvk
