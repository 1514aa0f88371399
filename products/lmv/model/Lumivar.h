#pragma once

#include "core/Product.h"
#include "core/ProductInstallInfo.h"
#include "products/lmv/actions/LmvActions.h"
#include "products/lmv/actions/PendingReply.h"
#include "products/lmv/audio/media/MediaPeakCache.h"
#include "products/lmv/editor/shell/WizardManager.h"
#include "products/lmv/model/ILumivar.h"
#include "products/lmv/state/LmvPreferences.h"
#include "products/lmv/transport/Transport.h"

#include <functional>
#include <memory>

namespace lmv
{
class AuTabSvc;
class KeyEditorContext;
class KeyEditorWin;
class LmvState;
class SelectionSvc;
class TrackStyleSvc;
class TransportMgr;

/** The MIDI editor: owns the score, its services, the transport, the host requests that fetch and
    store the score, and the editor's windows. Every host trigger toggles the key editor. */
class Lumivar final : public Product, public WizardManager::Listener, public ILumivar
{
public:
    /** How long a fetch, undo, redo or tempo-curve request waits before it ends as failed. */
    static constexpr int replyTimeoutMs = 30000;

    Lumivar();
    ~Lumivar() override;

    static constexpr ProductIdentity identity { "LMV", "Lumivar", "Lumivar Studio" };
    juce::String getProductCode() const override { return identity.code; }
    juce::String getProductName() const override { return identity.name; }
    juce::String getDisplayName() const override { return identity.displayName; }
    juce::String getHostPluginSource() const override { return hostPluginText(); }
    /** The host plug-in "OV_Lumivar" as built into the program. */
    static juce::String hostPluginText();

    void onWizardClosed (bool finished) override;

    // ILumivar
    void onAppMsg (const legacy::AppMsg& message) override;
    comm::Comm* getComm() override { return Product::getComm(); }
    Score* getScore() override { return score.get(); }
    SelectionSvc* getSelectionSvc() override { return selection.get(); }
    Transport& getTransport() override { return transport; }
    TransportMgr* getTransportMgr() override { return transportMgr.get(); }
    LmvPreferences& getPreferences() override { return preferences; }
    void savePreferences() override;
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

    /** Fetches the selected passage; onDone runs once a score frame has been read. */
    void retrieveScore (std::function<void()> onDone);
    void retrieveAndOpenKeyEditor();
    void openKeyEditor();
    void requestTempoCurveIfShown();
    void storeScoreMetadata();
    void storeAllStavesMetaData();

    KeyEditorWin* getKeyEditorWin() const { return keyEditorWin.get(); }
    bool isScoreRequestPending() const { return scoreReply.isAwaiting(); }

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    void toggleKeyEditor();
    bool includeTempoCurve();
    void onScoreReply (const juce::var& reply, bool includeTempo, const std::function<void()>& onDone);
    void onTempoCurveReply (const juce::var& reply);
    void onUndoRedoReply (const juce::var& reply);
    void sendUndoRedo (WebSocketAction& action);
    void setTempoCurveLoading (bool loading);
    void saveState();

    std::unique_ptr<Score> score;
    std::unique_ptr<SelectionSvc> selection;
    std::unique_ptr<TrackStyleSvc> trackStyles;
    std::unique_ptr<AuTabSvc> auTabs;
    std::unique_ptr<LmvState> state;
    LmvPreferences preferences;
    std::unique_ptr<KeyEditorWin> keyEditorWin;
    std::unique_ptr<KeyEditorContext> keyEditorContext;
    Transport transport;
    std::unique_ptr<TransportMgr> transportMgr;
    MediaPeakCache peakCache;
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
