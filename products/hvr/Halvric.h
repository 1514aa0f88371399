#pragma once

#include "core/IdentifiedProduct.h"
#include "core/ProductInstallInfo.h"
#include "products/hvr/HvrActionApply.h"
#include "products/hvr/HvrActionPreApply.h"
#include "products/hvr/HvrGadget.h"
#include "products/hvr/HvrState.h"

namespace hvr
{
/** The maqam key-signature tool: a signature of quarter-tone accidentals drawn once at concert
    pitch, laid out for every staff's transposition and clef and written by the host plug-in,
    which stores it as a tag so that it comes back into the panel. */
class Halvric final : public IdentifiedProduct<Halvric>
{
public:
    Halvric();
    /** Writes "Halvric.xml" when the panel is still open, so its edits are not lost. */
    ~Halvric() override;

    static constexpr ProductIdentity identity { "HVR", "Halvric", "Halvric" };
    juce::String getHostPluginSource() const override { return hostPluginText(); }
    utils::EmbeddedData getLogoImage() const override;
    static juce::String hostPluginText();

    /** A fresh panel on the state, replacing any shown one. */
    void createAndShowGadget();
    /** Writes "Halvric.xml" and deletes the panel. */
    void closeGadget();
    /** Asks the host for the target staves; the answer sends the signatures. */
    void apply();
    void onPreApplyResult (const juce::var& reply);
    /** Replaces the drawn signature with one read from an open payload; anything unreadable
        leaves it as it is. */
    void loadPayload (const juce::String& payload);

    HvrGadget* getGadget() const noexcept { return gadget.get(); }
    State getState() const { return State (state); }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    std::unique_ptr<HvrGadget> gadget;
    juce::ValueTree state { "HVR_STATE" };
    ActionPreApply preApplyAction;
    ActionApply applyAction;
};
} // namespace hvr
