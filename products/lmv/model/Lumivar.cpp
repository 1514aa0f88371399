/*
 * Runs the editor from the first trigger to the last save: it builds the services around one
 * score, fetches that score from the host, and opens, closes and stores the windows. Opening is
 * asynchronous: a request goes out, its reply is read into the score, and only then does the key
 * editor appear. Closing runs the other way, putting the window's place into the metadata, sending
 * that to the host and writing the sidecar and state. Undo and redo replies pass through the same
 * reading step as a fetch, so the audio graph is rebuilt after each of them.
 */
#include "products/lmv/model/Lumivar.h"

#include "core/AppInfo.h"
#include "core/GzipText.h"
#include "core/ProductRegistry.h"
#include "core/ShownText.h"
#include "core/UserNotices.h"
#include "products/lmv/audio/engine/AudioPlaybackEngine.h"
#include "products/lmv/audio/engine/VstPlayHeadTransportSync.h"
#include "products/lmv/audio/media/AudioEditWatcher.h"
#include "products/lmv/audio/media/Sidecar.h"
#include "products/lmv/curves/automation/AuTabSvc.h"
#include "products/lmv/editor/shell/ArrangementWin.h"
#include "products/lmv/editor/shell/KeyEditor.h"
#include "products/lmv/editor/shell/KeyEditorWin.h"
#include "products/lmv/editor/shell/MainToolbar.h"
#include "products/lmv/model/HostJson.h"
#include "products/lmv/model/HostPayloads.h"
#include "products/lmv/model/KeyEditorContext.h"
#include "products/lmv/model/Region.h"
#include "products/lmv/model/ScoreMetaData.h"
#include "products/lmv/model/ScoreReader.h"
#include "products/lmv/model/SelectionSvc.h"
#include "products/lmv/model/TempoCurveJson.h"
#include "products/lmv/model/TrackStyleSvc.h"
#include "products/lmv/state/LmvState.h"
#include "products/lmv/state/LmvStateFiles.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/transport/TransportMgr.h"
#include "ui/Dialogs.h"
#include "ui/Painters.h"
#include "ui/QuestionWindows.h"

#include <OvResources.h>

#include <algorithm>
#include <malloc.h>

namespace lmv
{
static const StaticProductRegistration<Lumivar> registration;

namespace
{
// Wide enough for the whole toolbar beside the track headers.
constexpr int defaultWidth = std::max (600, KeyEditor::headerWidth + MainToolbar::preferredWidth + 8), defaultHeight = 400;
// The kind of a window's message reaches handleEditorCommand unchanged, so these numbers must
// equal the ones the sending windows use.
constexpr int closeKeyEditorCommand = 0, openPreferencesCommand = 1, closePreferencesCommand = 2, showArrangementCommand = 3;
constexpr int preferencesWidth = 600;

} // namespace

// The order of construction matters. The state is loaded before the arrangement context takes part
// of it, the score exists before the services that receive it, and trackStyles comes before the
// contexts because they are given its raw pointer. The edit watcher is made last, as its callback
// dereferences sidecarAutoSave.
Lumivar::Lumivar() : preferences (juce::ValueTree (sid::LMV_PREFERENCES))
{
    const LmvStateFiles files (getTempFolder(), getPreferencesFolder());
    state = std::make_unique<LmvState> (juce::ValueTree (sid::LMV_STATE));
    files.loadState (*state);
    files.loadPreferences (preferences);

    // No later code replaces this object: replies are read into it, so the services and contexts
    // given it below need not be rebuilt after a fetch.
    score = std::make_unique<Score> (juce::ValueTree (sid::SCORE));
    trackStyles = std::make_unique<TrackStyleSvc>();
    selection = std::make_unique<SelectionSvc> (*score);
    auTabs = std::make_unique<AuTabSvc> (*this);
    arrangementContext = std::make_unique<ArrangementContext> (*score, state->getArrangementState(), trackStyles.get());
    keyEditorContext = std::make_unique<KeyEditorContext> (*score, trackStyles.get());
    wizardManager = std::make_unique<WizardManager> (state->getTree(), *this, *this);
    transportMgr = std::make_unique<TransportMgr> (*this, [this] { return getShellKind(); }, transport);
    playHeadSync = std::make_unique<VstPlayHeadTransportSync> (score.get(), &transport);
    audioEngine = std::make_unique<AudioPlaybackEngine> (*score);
    sidecarAutoSave = std::make_unique<sidecar::SidecarAutoSave> (&peakCache);
    // The list is captured by copy, because the reference passed in may be gone by the time the
    // message loop runs the inner callback.
    sidecarAutoSave->onFilesSetAside = [] (const juce::StringArray& files) {
        // Told after the read that found them, not from inside it.
        juce::MessageManager::callAsync ([files] {
            gfx::showWarning ("Audio tracks", "These files of the score's audio folder could not be read. They were kept under the names below, "
                                              "and the audio tracks show what could be read:\n" + utils::shownPaths (files));
        });
    };
    audioEdits = std::make_unique<AudioEditWatcher> (*score, [this] { sidecarAutoSave->noteCommittedChange (*score); });
}

// The windows go first, while the services they work with still exist. Closing the key editor also
// sends metadata and writes the sidecar, so it needs the score, transportMgr and sidecarAutoSave
// alive. The edit watcher goes before the sidecarAutoSave that its callback uses.
Lumivar::~Lumivar()
{
    configWin.reset();
    arrangementWin.reset();
    closeKeyEditor();
    // closeKeyEditor returns early when no editor is open, so this call is what writes the state
    // in that case.
    saveState();
    // No window is left to report it to, and the kit may be ending.
    if (const auto saved = savePreferences(); saved.failed())
        utils::tellUser (saved.getErrorMessage());
    audioEdits.reset();
    sidecarAutoSave.reset(); // writes edits still waiting
    audioEngine.reset();
    playHeadSync.reset();
    wizardManager.reset();
    transportMgr.reset();
}

void Lumivar::prepareAudio (double sampleRate, int maximumBlockSize)
{
    if (getShellKind() == KitShellKind::audioPlugin)
        audioEngine->prepare (sampleRate, maximumBlockSize);
}

// Being noexcept, this ends the whole process if an exception escapes from the engine, so whatever
// render calls has to handle its own failures.
void Lumivar::renderAudio (juce::AudioBuffer<float>& buffer, juce::AudioPlayHead* playHead) noexcept
{
    if (getShellKind() == KitShellKind::audioPlugin)
        audioEngine->render (buffer, playHead);
}

void Lumivar::audioPlayHeadChanged (juce::AudioPlayHead* playHead) noexcept
{
    if (getShellKind() == KitShellKind::audioPlugin)
        playHeadSync->onPlayHead (playHead);
}

juce::String Lumivar::hostPluginText()
{
    return utils::decompressGzipText ({ OvResources::OV_Lumivar_plg_gz, OvResources::OV_Lumivar_plg_gzSize });
}

// Only the first opening loads the automation tabs and considers the wizard; later triggers leave
// at the first test. Finishing the wizard continues through the callback given to show, while
// closing it unfinished arrives at onWizardClosed.
void Lumivar::onOpenInterface (bool firstOpen, juce::String)
{
    if (! firstOpen)
    {
        toggleKeyEditor();
        return;
    }
    auTabs->reload();
    if (state->isWelcomeWizardFinished())
        toggleKeyEditor();
    else
    {
        juce::Logger::writeToLog ("Lumivar: welcome wizard shown");
        wizardManager->show (1, [this] { toggleKeyEditor(); });
    }
}

// The existence of the window decides, not its visibility. When there is none, this only starts a
// fetch, so keyEditorWin is still null on return and stays so until a reply has been read.
void Lumivar::toggleKeyEditor()
{
    if (keyEditorWin != nullptr)
        closeKeyEditor();
    else
        retrieveAndOpenKeyEditor();
}

void Lumivar::onWizardClosed (int)
{
    juce::Logger::writeToLog ("Lumivar: the welcome wizard was closed unfinished; the product's opening ends");
    requestRemoval();
}

void Lumivar::onAppMsg (const legacy::AppMsg& message)
{
    // The window sending the message may be deleted by the command, so the command runs after its send.
    juce::MessageManager::callAsync ([self = juce::WeakReference<gfx::MessageListener<legacy::AppMsg>> (this), command = message.kind] {
        // The weak reference turns null if the product is deleted before the message loop gets
        // here, and the command is then dropped. The cast holds because the reference was made
        // from this class's own listener base.
        if (auto* listener = self.get())
            static_cast<Lumivar*> (listener)->handleEditorCommand (command);
    });
}

void Lumivar::handleEditorCommand (int command)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (command == closeKeyEditorCommand)
        closeKeyEditor();
    else if (command == openPreferencesCommand)
        openPreferences();
    else if (command == closePreferencesCommand)
        closePreferences();
    else if (command == showArrangementCommand)
        showArrangement();
}

void Lumivar::openPreferences()
{
    // Destroyed before the new window is made: the assignment alone would construct the second
    // window while the first still existed.
    configWin.reset();
    configWin = std::make_unique<ConfigWin> (*this, *this);
    configWin->centreWithSize (preferencesWidth, ConfigWin::contentHeight());
    // The editor stays behind while the preferences are open, so it cannot cover them.
    if (keyEditorWin != nullptr)
        keyEditorWin->keepBehind (true);
    // Added before the window is shown, so that no event from the user can come before there is a
    // listener.
    configWin->addListener (this);
    configWin->setVisible (true);
    configWin->toFront (true);
    gfx::raiseQuestions();
}

void Lumivar::closePreferences()
{
    configWin.reset();
    if (keyEditorWin != nullptr)
        keyEditorWin->keepBehind (false);
}

// A saved event by itself leaves the window open and only reloads the tabs, so that changed
// preferences take effect while the user goes on editing them.
void Lumivar::onConfigWinEvent (int event)
{
    if (event == ConfigWin::closeEvent)
        closePreferences();
    else if (event == ConfigWin::savedEvent)
        reloadAutomationTabs();
    else if (event == ConfigWin::infoEvent)
        showProductInfo();
}

void Lumivar::reloadAutomationTabs()
{
    if (keyEditorWin != nullptr)
        keyEditorWin->getHub().reloadAutomationTabs();
    else
        auTabs->reload();
}

void Lumivar::showProductInfo()
{
    tellUser (getDisplayName() + "\n" + appinfo::getAppNameAndVersion() + "\n" + appinfo::getMakerWebsiteUrl(), configWin.get());
}

// The preferences folder is created here, when there is something to write; loading in the
// constructor uses the getter that is not asked to create it. Failure is returned, not shown, so
// each caller can report it in its own way, as the destructor does without a window.
juce::Result Lumivar::savePreferences()
{
    const LmvStateFiles files (getTempFolder(), getOrCreatePreferencesFolder());
    if (files.savePreferences (preferences))
        return juce::Result::ok();
    return juce::Result::fail ("The preferences could not be written to " + utils::shownPath (files.getPreferencesFile().getFile().getFullPathName()) + ".");
}

// The folder is created first because it may not exist yet when the state is written.
void Lumivar::saveState()
{
    getTempFolder().createDirectory();
    LmvStateFiles (getTempFolder(), getPreferencesFolder()).saveState (*state);
}

LmvState Lumivar::getState() { return *state; }

// The success callback runs after the new score has been read. openKeyEditor keeps a window that
// is already there, so the lanes are refreshed explicitly before scrolling to the active region.
void Lumivar::retrieveAndOpenKeyEditor()
{
    retrieveScore ([this] {
        openKeyEditor();
        if (auto* editor = keyEditorWin != nullptr ? keyEditorWin->getHub().getKeyEditor() : nullptr)
        {
            editor->refreshLanes();
            editor->scrollToActiveRegion();
        }
    }, [this] (const juce::String& reason) { tellUser ("The key editor did not open.\n\n" + reason); });
}

void Lumivar::openKeyEditor()
{
    if (keyEditorWin == nullptr)
    {
        keyEditorWin = std::make_unique<KeyEditorWin> (*this, *keyEditorContext);
        keyEditorWin->setName (getDisplayName()); // the window system's title
        keyEditorWin->addListener (this);
        const auto windowState = ScoreMetaData (score->getMetaData()).getKeyEditorState().getTree()[sid::windowState].toString();
        // A saved state the window cannot read (damaged in the score) counts as none.
        keyEditorWin->setVisible (windowState.isNotEmpty());
        // Without a usable saved state the window's top left corner goes to the mouse pointer:
        // with the pointer at 300, 200 the bounds start there, at least 600 wide and 400 high,
        // before they are fitted to the displays. The empty text is tested first, so restoring is
        // tried only when there is something to restore.
        if (windowState.isEmpty() || ! keyEditorWin->restoreWindowStateFromString (windowState))
        {
            keyEditorWin->setFullScreen (false);
            const auto mouse = juce::Desktop::getMousePosition();
            keyEditorWin->setBounds (mouse.x, mouse.y, defaultWidth, defaultHeight);
        }
        // The pointer may be at the screen's edge, and the saved place travels with the score to
        // smaller screens: the editor is kept wholly on one the user has.
        if (! keyEditorWin->isFullScreen())
            keyEditorWin->setBounds (gfx::constrainToDisplays (keyEditorWin->getBounds()));
        // openPreferences can only hold back an editor that exists at that moment; one created
        // while the preferences are already open has to be put behind them here.
        keyEditorWin->keepBehind (configWin != nullptr);
    }
    keyEditorWin->setVisible (true);
    bringKeyEditorToFront();
    juce::Logger::writeToLog ("Lumivar: key editor open on " + score->getStaffNamesSummary());
    // Asked for only now because the loading mark is set on the editor itself and would be lost
    // without a window.
    requestTempoCurveIfShown();
    // Counterpart of stopPlayLinePoll in closeKeyEditor: playback may have gone on while no editor
    // was open.
    transportMgr->resumePlayLinePollIfPlaying();
}

// Size and centring are applied only on creation, so showing the window again leaves it where the
// user put it.
void Lumivar::showArrangement()
{
    if (arrangementWin == nullptr)
    {
        arrangementWin = std::make_unique<ArrangementWin> (*arrangementContext);
        arrangementWin->centreWithSize (arrangementWin->getWidth(), arrangementWin->getHeight());
    }
    // The key editor stays on top of other windows; the arrangement opened from it must not hide behind it.
    arrangementWin->setAlwaysOnTop (true);
    arrangementWin->setVisible (true);
    arrangementWin->toFront (true);
    gfx::raiseQuestions();
}

void Lumivar::closeKeyEditor()
{
    if (keyEditorWin == nullptr)
        return;
    transportMgr->stopPlayLinePoll();
    // Must happen while the window still exists and before storeScoreMetadata, which encodes the
    // metadata holding this text. The null undo manager keeps the change out of any undo history.
    ScoreMetaData (score->getMetaData()).getKeyEditorState().getTree().setProperty (sid::windowState, keyEditorWin->getWindowStateAsString(), nullptr);
    storeScoreMetadata();
    storeAllStavesMetaData();
    // The flush deals with edits still waiting for the automatic save; the save after it runs
    // whether or not there were any.
    sidecarAutoSave->flush();
    sidecar::save (*score, &peakCache);
    saveState();
    // The member is emptied before the window is destroyed at the end of this scope. Code run by
    // the window's destruction therefore finds no key editor, and a nested closeKeyEditor returns
    // at once.
    std::unique_ptr<KeyEditorWin> closing;
    std::swap (closing, keyEditorWin);
    juce::Logger::writeToLog ("Lumivar: key editor closed");
}

void Lumivar::bringKeyEditorToFront()
{
    if (keyEditorWin != nullptr)
        keyEditorWin->toFront (true);
    gfx::raiseQuestions();
}

bool Lumivar::includeTempoCurve() { return state->getTempoState().getShow() == LmvTempoState::shown; }

void Lumivar::retrieveScore (std::function<void()> onDone, ScoreFailureHandler onFailed)
{
    // Read once and captured, so the reply is judged by what was asked for even if the tempo curve
    // is shown or hidden while the request is under way.
    const bool includeTempo = includeTempoCurve();
    // A fresh action drops the arguments and callback of the previous request. It is a member
    // because the reply comes after this method has returned.
    retrieveScoreAction = actions::RetrieveScore();
    retrieveScoreAction.setArgs (encodeRetrieveScoreArgs (includeTempo));
    // The second callback ends the wait after replyTimeoutMs; 30000 / 1000 makes its message say
    // 30 seconds.
    retrieveScoreAction.setCallback (scoreReply.start (
        [this, includeTempo, onDone, onFailed] (juce::var reply) { onScoreReply (reply, includeTempo, onDone, onFailed); },
        [onFailed] {
            juce::Logger::writeToLog ("Lumivar: the host did not answer the score request; the editor stays closed");
            if (onFailed)
                onFailed ("Sibelius did not send the score within " + juce::String (replyTimeoutMs / 1000) + " seconds.");
        }));
    sendAction (retrieveScoreAction, false);
}

// A reply can end in three ways: onDone after a successful read, onFailed after a refusal or a
// failed read, or neither when the reply is no object. Callers must not rely on one of the two
// being called.
void Lumivar::onScoreReply (const juce::var& reply, bool includeTempo, const std::function<void()>& onDone,
                            const ScoreFailureHandler& onFailed)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // Without a selection the host has told the user already; the previous score must not open.
    if (! reply.isObject())
    {
        juce::Logger::writeToLog ("Lumivar: the host sent no score; the editor stays closed");
        return;
    }
    const auto fail = [&onFailed] (const juce::String& reason)
    {
        juce::Logger::writeToLog ("Lumivar: " + reason);
        if (onFailed)
            onFailed (reason);
    };
    if (const auto refusal = hostjson::hostReplyError (reply))
        return fail (*refusal);
    // A request sent without the curve leaves the flag true until a later tempo-curve reply is
    // read, or another fetch includes it.
    tempoCurveMissing = ! includeTempo;
    requestPlayLinePosition();
    if (juce::String error; ! readScoreReply (reply, ScoreReader::fullRead, error))
        return fail ("The score could not be read: " + error + ".");
    // Playback is set to begin where the active region begins, before onDone runs, so the editor
    // opens with the new start already in place.
    auto start = Region::fromString (score->getTree()[sid::activeRegion].toString()).from;
    transport.setPlayFromPoser ({ start.barId, start.pos });
    if (onDone)
        onDone();
}

// Shared by fetch, undo and redo, which differ in the mode they pass. The watcher's pause lasts
// until the end of the method and so covers the graph rebuild as well as the read.
bool Lumivar::readScoreReply (const juce::var& reply, unsigned mode, juce::String& error)
{
    // The read replaces the tree; what it changes is no edit of the user's to save.
    const AudioEditWatcher::ScopedPause pause (*audioEdits);
    ScoreReader reader (*score, { transport.getTree(), [this] (Score read) { sidecarAutoSave->onScoreRead (read); } });
    const bool read = reader.read (reply, mode);
    error = reader.getLastError();
    // Rebuilt after a failed read too, so that the graph follows whatever the read left in the
    // score.
    audioEngine->rebuildGraph();
    // The reply's values, made on the link's thread, are a large score's hundreds of thousands of
    // small blocks: freeing them takes tens of milliseconds, and the allocator keeps the freed pages
    // resident unless asked. Both wait until the editor this read opens has painted, on all but a
    // very busy machine; the trim hands back pages the next steps would take again.
    juce::Timer::callAfterDelay (trimDelayMs, [held = reply]() mutable
    {
        // Dropping the reference has to come before the trim, which can only return memory that is
        // already free. The values go only if nobody else still holds them. The callback does not
        // capture this, so it may run after the product has gone.
        held = juce::var();
        malloc_trim (0);
    });
    return read;
}

void Lumivar::requestTempoCurveIfShown()
{
    if (includeTempoCurve())
        requestTempoCurveAfterTrayOpened();
}

void Lumivar::setTempoCurveLoading (bool loading)
{
    if (auto* editor = keyEditorWin != nullptr ? keyEditorWin->getHub().getKeyEditor() : nullptr)
        editor->setTempoCurveLoading (loading);
}

void Lumivar::requestTempoCurveAfterTrayOpened()
{
    // Switched on before sending; the reply handler and the timeout handler each switch it off
    // again.
    setTempoCurveLoading (true);
    requestTempoCurveAction = actions::RequestTempoCurve();
    requestTempoCurveAction.setCallback (tempoCurveReply.start ([this] (juce::var reply) { onTempoCurveReply (reply); },
                                                                [this] { setTempoCurveLoading (false); }));
    sendAction (requestTempoCurveAction, false);
}

void Lumivar::onTempoCurveReply (const juce::var& reply)
{
    // Looking up a key in a juce::var that is no object gives an empty value, so the lookup may
    // come before the isObject test. A reply without a curve object leaves the present points
    // untouched.
    if (const auto curve = reply["tempoCurve"]; reply.isObject() && curve.isObject())
    {
        // The old points go first because the new ones are read into the same curve; otherwise
        // both sets could end up in it.
        score->getTempoCurve().clearPoints();
        if (readTempoCurve (curve, *score))
            tempoCurveMissing = false;
    }
    setTempoCurveLoading (false);
}

void Lumivar::sendUndo()
{
    undoAction = actions::Undo();
    sendUndoRedo (undoAction);
}

void Lumivar::sendRedo()
{
    redoAction = actions::Redo();
    sendUndoRedo (redoAction);
}

// Undo and redo share one awaited reply but keep separate actions. The last callback handles an
// answer that arrives after the timeout: it is not read, and a complete fetch takes its place.
void Lumivar::sendUndoRedo (WebSocketAction& action)
{
    action.setArgs (encodeUndoRedoArgs (*score, includeTempoCurve()));
    action.setCallback (undoRedoReply.start ([this] (juce::var reply) { onUndoRedoReply (reply); },
                                             [] { juce::Logger::writeToLog ("Lumivar: the host did not answer undo or redo"); },
                                             [this] {
                                                 // The host changed the score after all: what the editor shows is stale.
                                                 juce::Logger::writeToLog ("Lumivar: a late answer to undo or redo; the score is fetched again");
                                                 // The empty onDone means that the score is read
                                                 // again without opening a window or bringing one to
                                                 // the front; with no failure handler either, a
                                                 // failure is only logged.
                                                 retrieveScore ({});
                                             }));
    sendAction (action, false);
}

void Lumivar::onUndoRedoReply (const juce::var& reply)
{
    if (! reply.isObject())
        return;
    requestPlayLinePosition();
    // Unlike a fetch, a refresh leaves the play start alone, so undoing an edit does not move the
    // place from which the user plays.
    if (juce::String error; ! readScoreReply (reply, ScoreReader::refresh, error))
        juce::Logger::writeToLog ("Lumivar: the undo or redo reply could not be read: " + error);
    tempoCurveMissing = false;
}

// No callback is set, so nothing here waits for an answer and a local action is enough, unlike the
// requests kept as members.
void Lumivar::storeScoreMetadata()
{
    actions::StoreScoreMetadata action;
    action.setArgs (encodeScoreMetadataArgs (*score));
    sendAction (action, false);
}

void Lumivar::storeAllStavesMetaData()
{
    actions::StoreAllStavesMetaData action;
    action.setArgs (encodeAllStavesMetaDataArgs (*score));
    sendAction (action, false);
}

// Play and stop go through TransportMgr; the remaining kinds are encoded and sent to the host
// directly.
void Lumivar::sendTransportAction (int kind)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (kind == actions::Transport::play)
        transportMgr->sendPlay();
    else if (kind == actions::Transport::stop)
        transportMgr->sendStop();
    else
    {
        actions::Transport action;
        action.setArgs (encodeTransportArgs (kind));
        sendAction (action, false);
    }
}

void Lumivar::playFrom (Poser from) { transportMgr->sendPlayFrom (from); }

void Lumivar::requestPlayLinePosition() { transportMgr->getUpdater().requestPosition(); }

// The track is added before the metadata is sent, so that the host receives a score that already
// contains it.
juce::ValueTree Lumivar::addAudioTrack (const juce::String& name)
{
    auto track = score->addAudioTrack (name);
    sidecar::ensureFolder (*score);
    storeScoreMetadata();
    return track;
}
} // namespace lmv
