#pragma once

#include "core/IdentifiedProduct.h"
#include "core/ProductInstallInfo.h"
#include "products/cvn/CvnActions.h"
#include "products/cvn/CvnGadget.h"

class Key;

namespace cvn
{
/** The harp pedal and glissando tool: pedals set from the selection's key, changed on a
    pedalboard, and a glissando or a pedal diagram written into the score by the host plug-in. */
class Corvane final : public IdentifiedProduct<Corvane>
{
public:
    Corvane();
    /** Writes the state when the panel is still open. */
    ~Corvane() override;

    static constexpr ProductIdentity identity { "CVN", "Corvane", "Corvane" };
    juce::String getHostPluginSource() const override { return hostPluginText(); }
    utils::EmbeddedData getLogoImage() const override;
    static juce::String hostPluginText();

    /** Sets the pedals from the key's signature; a key without one keeps the stored pedals. */
    void setPedalsFromKey (const Key& key);
    /** A fresh panel on the state, replacing any shown one. */
    void createAndShowGadget();
    void closeGadget();
    void apply();
    void insertDiagram();

    /** The "apply" argument from the state as it is now. */
    static juce::var applyPayload (const juce::ValueTree& state);
    /** The state's pedal text, always seven valid characters. */
    static juce::String normalisedPedaling (const juce::ValueTree& state);

    CvnGadget* getGadget() const noexcept { return gadget.get(); }
    juce::ValueTree getState() const { return state; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::ValueTree state { "STATE" };
    std::unique_ptr<CvnGadget> gadget;
    ActionApply applyAction;
    ActionApplyPostProcess postProcessAction;
    ActionInsertDiagram insertDiagramAction;
    ActionUndo undoAction;
    ActionRedo redoAction;
};
} // namespace cvn
