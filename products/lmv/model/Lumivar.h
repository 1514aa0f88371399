#pragma once

#include "core/IdentifiedProduct.h"
#include "core/ProductInstallInfo.h"
#include "products/lmv/actions/LmvActions.h"
#include "products/lmv/actions/PendingReply.h"
#include "products/lmv/audio/media/MediaPeakCache.h"
#include "products/lmv/audio/media/SidecarAutoSave.h"
#include "products/lmv/editor/shell/ConfigWin.h"
#include "products/lmv/editor/shell/WizardManager.h"
#include "products/lmv/model/ILumivar.h"
#include "products/lmv/state/LmvPreferences.h"
#include "products/lmv/transport/Transport.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <memory>

namespace lmv
{
class AudioEditWatcher;
class AudioPlaybackEngine;
struct ArrangementContext;
class ArrangementWin;
class AuTabSvc;
struct KeyEditorContext;
class KeyEditorWin;
class LmvState;
class SelectionSvc;
class TrackStyleSvc;
class TransportMgr;
class VstPlayHeadTransportSync;

/** The MIDI editor: owns the score, its services, the transport, the host requests that fetch and
    store the score, and the editor's windows. Every host trigger toggles the key editor. */
class Lumivar final : public IdentifiedProduct<Lumivar>, public WizardManager::Listener, public ConfigWin::Listener, public ILumivar
{
public:
    /** How long a fetch, undo, redo or tempo-curve request waits before it ends as failed. */
    static constexpr int replyTimeoutMs = 30000;
    /** How long after a score read the reply is freed and its memory handed back to the system. */
    static constexpr int trimDelayMs = 500;

    Lumivar();
    ~Lumivar() override;

    static constexpr ProductIdentity identity { "LMV", "Lumivar", "Lumivar Studio" };
    juce::String getHostPluginSource() const override { return hostPluginText(); }
    /** The host plug-in "OV_Lumivar" as built into the program. */
    static juce::String hostPluginText();

    /** "Close" in the welcome wizard: this product's opening ends here and the product goes away,
        so the next trigger opens it afresh through the wizard; the kit and its other products go on. */
    void onWizardClosed (int result) override;
    void onConfigWinEvent (int event) override;

    /** 0 closes the key editor, 1 opens the preferences window in place of an open one, 2 closes it,
        3 shows the arrangement; other commands do nothing. */
    void handleEditorCommand (int command);

    // ILumivar
    void onAppMsg (const legacy::AppMsg& message) override;
    comm::Comm* getComm() override { return Product::getComm(); }
    Score* getScore() override { return score.get(); }
    SelectionSvc* getSelectionSvc() override { return selection.get(); }
    Transport& getTransport() override { return transport; }
    TransportMgr* getTransportMgr() override { return transportMgr.get(); }
    LmvPreferences& getPreferences() override { return preferences; }
    juce::Result savePreferences() override;
    AuTabSvc* getAuTabSvc() override { return auTabs.get(); }
    MediaPeakCache& getMediaPeakCache() override { return peakCache; }
    void closeKeyEditor() override;
    LmvState getState() override;
    void sendTransportAction (int kind) override;
    void playFrom (Poser from) override;
    void requestPlayLinePosition() override;
    void bringKeyEditorToFront() override;
    Product& getProduct() override { return *this; }
    bool isTempoCurveMissing() const override { return tempoCurveMissing; }
    void requestTempoCurveAfterTrayOpened() override;
    void sendUndo() override;
    void sendRedo() override;
    juce::ValueTree addAudioTrack (const juce::String& name) override;
    bool isShellKindOne() const override { return getShellKind() == KitShellKind::audioPlugin; }

    using ScoreFailureHandler = std::function<void (const juce::String& reason)>;
    /** Fetches the selected passage; onDone runs once a score frame has been read, onFailed with
        the reason when the host refuses, does not answer in time or sends a score that cannot be read. */
    void retrieveScore (std::function<void()> onDone, ScoreFailureHandler onFailed = {});
    void retrieveAndOpenKeyEditor();
    void openKeyEditor();
    /** Shows the arrangement window, creating it on first use; it stays until the product goes. */
    void showArrangement();
    void requestTempoCurveIfShown();
    void storeScoreMetadata();
    void storeAllStavesMetaData();

    /** The audio host's hooks: they reach the playback engine and the play-head sync only while the
        kit runs as an audio plug-in. prepareAudio and renderAudio come from the audio thread. */
    void prepareAudio (double sampleRate, int maximumBlockSize);
    void renderAudio (juce::AudioBuffer<float>& buffer, juce::AudioPlayHead* playHead) noexcept;
    void audioPlayHeadChanged (juce::AudioPlayHead* playHead) noexcept;

    AudioPlaybackEngine& getAudioEngine() { return *audioEngine; }
    KeyEditorWin* getKeyEditorWin() const { return keyEditorWin.get(); }
    ConfigWin* getConfigWin() const { return configWin.get(); }
    ArrangementWin* getArrangementWin() const { return arrangementWin.get(); }
    WizardManager& getWizardManager() { return *wizardManager; }
    bool isScoreRequestPending() const { return scoreReply.isAwaiting(); }
    bool isUndoRedoPending() const { return undoRedoReply.isAwaiting(); }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    void toggleKeyEditor();
    bool includeTempoCurve();
    void onScoreReply (const juce::var& reply, bool includeTempo, const std::function<void()>& onDone,
                       const ScoreFailureHandler& onFailed);
    /** Reads a score reply; the sidecar folder is synced at its end and the playback graph rebuilt. */
    bool readScoreReply (const juce::var& reply, unsigned mode, juce::String& error);
    void onTempoCurveReply (const juce::var& reply);
    void onUndoRedoReply (const juce::var& reply);
    void sendUndoRedo (WebSocketAction& action);
    void setTempoCurveLoading (bool loading);
    void saveState();
    void openPreferences();
    void closePreferences();
    void reloadAutomationTabs();
    void showProductInfo();

    std::unique_ptr<Score> score;
    std::unique_ptr<SelectionSvc> selection;
    std::unique_ptr<TrackStyleSvc> trackStyles;
    std::unique_ptr<AuTabSvc> auTabs;
    std::unique_ptr<LmvState> state;
    LmvPreferences preferences;
    std::unique_ptr<KeyEditorWin> keyEditorWin;
    std::unique_ptr<KeyEditorContext> keyEditorContext;
    std::unique_ptr<ConfigWin> configWin;
    std::unique_ptr<ArrangementContext> arrangementContext;
    std::unique_ptr<ArrangementWin> arrangementWin;
    Transport transport;
    std::unique_ptr<TransportMgr> transportMgr;
    MediaPeakCache peakCache;
    std::unique_ptr<VstPlayHeadTransportSync> playHeadSync;
    std::unique_ptr<AudioPlaybackEngine> audioEngine;
    std::unique_ptr<sidecar::SidecarAutoSave> sidecarAutoSave;
    std::unique_ptr<AudioEditWatcher> audioEdits;
    std::unique_ptr<WizardManager> wizardManager;
    actions::RetrieveScore retrieveScoreAction;
    actions::RequestTempoCurve requestTempoCurveAction;
    actions::Undo undoAction;
    actions::Redo redoAction;
    bool tempoCurveMissing = false;
    /** One awaited reply per persistent request; a reply that never comes ends as a failure. */
    PendingReply scoreReply { replyTimeoutMs }, tempoCurveReply { replyTimeoutMs }, undoRedoReply { replyTimeoutMs };
};
} // namespace lmv
