#pragma once

#include "core/IdentifiedProduct.h"
#include "core/ProductInstallInfo.h"
#include "products/tml/FingeringPresets.h"
#include "products/tml/TmlActions.h"
#include "products/tml/TmlGadget.h"

#include <memory>

namespace tml
{
/** The flute-fingering tool: fingering diagrams written into the score one at a time from the
    hole editor or for every selected note from a preset, diagrams selected, and passages
    transposed between concert pitch and Nakai tablature by the host plug-in. */
class Tamsel final : public IdentifiedProduct<Tamsel>, private juce::Timer
{
public:
    Tamsel();
    /** Writes both trees when the panel is still open. */
    ~Tamsel() override;

    static constexpr ProductIdentity identity { "TML", "Tamsel", "Tamsel" };
    juce::String getHostPluginSource() const override { return hostPluginText(); }
    utils::EmbeddedData getLogoImage() const override;
    static juce::String hostPluginText();

    /** A fresh panel on the trees, replacing any shown one (which is not saved). */
    void createAndShowGadget();
    /** Writes "Tamsel.xml" and "preferences.xml" and deletes the panel. */
    void closeGadget();
    void autoInsert();
    void selectDiagrams();
    void insertDiagram();
    /** Refused with a message while the previous transposition is still under way in the host,
        so one press moves the passage once; the panel shows the wait meanwhile. */
    void transpose();
    bool isTransposePending() const noexcept { return transposePending; }

    /** How long a transposition counts as under way when the host never answers. */
    static constexpr int transposeReplyWaitMs = 15000;

    TmlGadget* getGadget() const noexcept { return gadget.get(); }
    juce::ValueTree getState() const { return state; }
    juce::ValueTree getPreferences() const { return preferences; }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    void onAutoInsertReply (const juce::var& reply);
    void saveFiles();
    void timerCallback() override;
    void endTransposeWait();
    void showTransposeWait();

    std::unique_ptr<TmlGadget> gadget;
    juce::ValueTree state { "TML_STATE" };
    juce::ValueTree preferences { "PREFERENCES" };
    TmlActionAutoInsert autoInsertAction;
    TmlActionAutoInsertApply autoInsertApplyAction;
    TmlActionSelectDiagrams selectDiagramsAction;
    TmlActionTranspose transposeAction;
    std::unique_ptr<FingeringPresets> presets;
    bool transposePending = false;
    /** Numbers the transpositions sent, so a late reply ends no later one's wait. */
    int transposeNumber = 0;
    std::unique_ptr<juce::Component> waitBox;
};
} // namespace tml
