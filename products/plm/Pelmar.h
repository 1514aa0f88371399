#pragma once

#include "core/IdentifiedProduct.h"
#include "core/ProductInstallInfo.h"
#include "products/plm/IPlmActionSender.h"
#include "products/plm/PlmGadget.h"
#include "products/plm/PlmState.h"

namespace plm
{
/** The page-layout tool: reads the score's pages from the host, shows them as a layout script,
    and sends an edited script's pages back to be laid out. Its state lives in memory only. */
class Pelmar final : public IdentifiedProduct<Pelmar>, public IPlmActionSender
{
public:
    Pelmar();
    ~Pelmar() override;

    static constexpr ProductIdentity identity { "PLM", "Pelmar", "Pelmar" };
    juce::String getHostPluginSource() const override { return hostPluginText(); }
    static juce::String hostPluginText();

    /** Asks the host for the score's pages; the panel opens when they arrive. */
    void init();
    void onInitReply (const juce::var& reply);
    /** Takes the reply's pages into the state unless it carries none. */
    void onPageListReply (const juce::var& reply);
    /** A fresh panel on the state, replacing any shown one. */
    void createAndShowGadget();

    juce::String applyLayoutScript (const juce::String& script) override;
    /** Shows on the panel what the host left out of the pages sent, by the score's bar count in the reply. */
    void onApplyReply (const juce::var& pages, const juce::var& reply);

    PlmGadget* getGadget() const noexcept { return gadget.get(); }
    juce::ValueTree getState() const { return state; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { PlmState::State };
    std::unique_ptr<PlmGadget> gadget;
};
} // namespace plm
