#pragma once

#include "core/IdentifiedProduct.h"
#include "core/ProductInstallInfo.h"
#include "products/dvk/DvkActions.h"
#include "products/dvk/DvkGadget.h"
#include "products/dvk/State.h"

namespace dvk
{
/** The MIDI-transfer tool: fetches the score's notes for export as a MIDI file, and reads MIDI
    files into content it pastes at the score's selection. Message thread only. */
class Dravik final : public IdentifiedProduct<Dravik>
{
public:
    Dravik();
    /** Keeps the state, clip library included, for the next start. */
    ~Dravik() override;

    static constexpr ProductIdentity identity { "DVK", "Dravik", "Dravik" };
    juce::String getHostPluginSource() const override { return hostPluginText(); }
    utils::EmbeddedData getLogoImage() const override;
    static juce::String hostPluginText();

    State getState() const { return state; }
    DvkGadget* getGadget() const noexcept { return gadget.get(); }

    /** A fresh panel on the shared state, replacing any shown one unsaved. */
    void createAndShowGadget();
    /** Writes the state and deletes the panel. */
    void closeGadget();

    /** Asks the host for the selected passage's notes. */
    void fetchMidi();
    /** Asks the host for the whole score's notes. */
    void fetchFullScoreMidi();
    void onFetchResult (juce::var reply);
    /** Sends the import content to the host's selection. */
    void pasteMidi();
    void onPasteResult (juce::var reply);
    /** Reads dropped files; a single file is watched afterwards. */
    void importFiles (const juce::Array<juce::File>& files);
    void setImportResult (const juce::var& content);
    /** Reads the watched file again; failures are silent. */
    void reimportWatchedFile();

    static constexpr const char* stateFileName = "Dravik.xml";

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    void sendFetch (WebSocketAction& action);

    juce::ValueTree tree { State::type };
    State state;
    ActionFetchMidi fetchAction;
    ActionFetchFullScoreMidi fetchFullScoreAction;
    ActionPasteMidi pasteAction;
    std::unique_ptr<DvkGadget> gadget;
};
} // namespace dvk
