#pragma once

#include "core/IdentifiedProduct.h"
#include "core/ProductInstallInfo.h"
#include "products/tml/FingeringPresets.h"
#include "products/tml/TmlActions.h"
#include "products/tml/TmlGadget.h"

#include <optional>

namespace tml
{
/** The flute-fingering tool: fingering diagrams written into the score one at a time from the
    hole editor or for every selected note from a preset, diagrams selected, and passages
    transposed between concert pitch and Nakai tablature by the host plug-in. */
class Tamsel final : public IdentifiedProduct<Tamsel>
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
    /** Ignored while the previous transposition is still under way in the host, so one press
        moves the passage once. */
    void transpose();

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
    bool transposeUnderWay() const;

    std::unique_ptr<TmlGadget> gadget;
    juce::ValueTree state { "TML_STATE" };
    juce::ValueTree preferences { "PREFERENCES" };
    TmlActionAutoInsert autoInsertAction;
    TmlActionAutoInsertApply autoInsertApplyAction;
    TmlActionSelectDiagrams selectDiagramsAction;
    TmlActionTranspose transposeAction;
    std::unique_ptr<FingeringPresets> presets;
    /** When the transposition awaiting its reply was sent (ms counter); empty when none is. */
    std::optional<juce::uint32> transposeSentAt;
};
} // namespace tml
