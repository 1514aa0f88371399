#pragma once

#include "core/IdentifiedProduct.h"
#include "core/ProductInstallInfo.h"
#include "products/nvk/chat/ChatController.h"
#include "products/nvk/window/NvkGadget.h"

namespace nvk
{
/** The AI assistant. */
class Nuvik final : public IdentifiedProduct<Nuvik>
{
public:
    Nuvik();
    /** Writes the state too: a kit quitting with the window open keeps the conversation. */
    ~Nuvik() override;

    static constexpr ProductIdentity identity { "NVK", "Nuvik", "Nuvik" };
    juce::String getHostPluginSource() const override { return hostPluginText(); }
    /** The assistant's host plug-in as the kit installs it. */
    static juce::String hostPluginText();

    State getState() const { return state; }
    Preferences getPreferences() const { return preferences; }
    /** Writes "nvk-preferences.xml" readable by its owner alone: it holds the device token. */
    bool savePreferencesFile() const;

    /** Brings the window to the front, opening it first when it is closed. */
    void createAndShowGadget();
    NvkGadget* getGadget() const { return gadget.get(); }
    ChatController& getController() { return *controller; }
    AccountClient& getAccountClient() { return *accountClient; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    static State loadState (const Nuvik& product);
    static Preferences loadPreferencesFile (const Nuvik& product);

    void wireGadget (NvkGadget& window);
    void closeGadget();

    State state;
    Preferences preferences;
    std::unique_ptr<AccountClient> accountClient;
    std::unique_ptr<ChatController> controller;
    std::unique_ptr<NvkGadget> gadget;
};
} // namespace nvk
