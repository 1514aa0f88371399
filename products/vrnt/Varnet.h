#pragma once

#include "core/IdentifiedProduct.h"
#include "core/ProductInstallInfo.h"
#include "products/music/Key.h"
#include "products/vrnt/IVarnet.h"
#include "products/vrnt/VrnActionApply.h"
#include "products/vrnt/VrnGadget.h"

namespace vrnt
{
/** The key modulator: the passage's key from the host, a destination key or interval chosen on
    the panel, and one "Apply" request that sets the signature, transposes or plays. */
class Varnet final : public IdentifiedProduct<Varnet>, public IVarnet
{
public:
    Varnet();
    /** Writes "state.xml": the state is saved here only, not when the panel closes. */
    ~Varnet() override;

    static constexpr ProductIdentity identity { "VRN", "Varnet", "Varnet" };
    juce::String getHostPluginSource() const override { return hostPluginText(); }
    static juce::String hostPluginText();

    // IVarnet
    void transposeMusic() override { sendApply (VrnActionApply::TransposeMusic); }
    void insertSignature() override { sendApply (VrnActionApply::InsertSignature); }
    void play() override { sendApply (VrnActionApply::Play); }

    /** Opens the panel unless one is open, which then stays where it is. */
    void showGadget();
    void closeGadget();
    /** Sets "sourceKey" and "knobKeyType" from a reply naming a key; anything else changes nothing. */
    void applyReply (const juce::var& reply);

    VrnGadget* getGadget() const noexcept { return gadget.get(); }
    juce::ValueTree getState() const { return state; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    void sendApply (VrnActionApply::SubAction subAction);
    static std::optional<Key> keyOf (const juce::var& hostKey);

    juce::ValueTree state { "STATE" };
    VrnActionApply applyAction;
    std::unique_ptr<VrnGadget> gadget;
};
} // namespace vrnt
