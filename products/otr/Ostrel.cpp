/*
 * Runs the stem panel: it takes the stem list from the host's payload, shows it, and sends the
 * user's adds, removals and exports to the host as actions. Rows are added or removed when the
 * host's reply arrives, not when the button is pressed. Changes to the list start a timer that
 * hands it back to the host, while the panel's own state goes to a local file. An export works
 * through a queue one stem at a time, each reply sending the next, and a running number tells
 * replies of an earlier export apart.
 */
#include "products/otr/Ostrel.h"

#include "core/GzipText.h"
#include "core/JsonObject.h"
#include "core/ProductRegistry.h"
#include "core/ShownText.h"
#include "hostlink/ActionStoreScoreState.h"
#include "platform/UrlLauncher.h"
#include "products/otr/OtrCodec.h"
#include "products/otr/OtrExportReply.h"
#include "ui/Dialogs.h"

#include <OvResources.h>

namespace otr
{
static const StaticProductRegistration<Ostrel> registration;

Ostrel::Ostrel()
{
    loadTempState (state, "Ostrel.xml");
    folderAccess.open = [] (const juce::File& folder) { return platform::UrlLauncher::openPath (folder.getFullPathName()); };
    scoreState.addListener (this);
}

Ostrel::~Ostrel()
{
    // Listening ends first, so nothing done during the shutdown can start the timer again.
    scoreState.removeListener (this);
    // The kit may stop with the panel open or a change not yet stored: neither is lost.
    if (gadget != nullptr)
        saveTempState (state, "Ostrel.xml");
    if (gadget != nullptr || isTimerRunning())
        storeScoreState();
    stopTimer();
    gadget.reset();
}

juce::String Ostrel::hostPluginText()
{
    return utils::decompressGzipText ({ OvResources::OV_Ostrel_plg_gz, OvResources::OV_Ostrel_plg_gzSize });
}

// An empty open keeps the present one, so openExportFolder() can call it without a test. An empty
// choose does replace the old one. A panel already open is told at once; a later one gets the
// access when it is created.
void Ostrel::setFolderAccess (OtrFolderAccess access)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (access.open)
        folderAccess.open = std::move (access.open);
    folderAccess.choose = std::move (access.choose);
    if (gadget != nullptr)
        gadget->setFolderAccess (folderAccess);
}

// The payload is applied before the panel is built, so the panel starts from the new list. The
// panel does not wait for the connection; when that answers, it is shown again, unless it has been
// closed meanwhile.
void Ostrel::onOpenInterface (bool, juce::String payload)
{
    applyTriggerPayload (payload);
    connectRequest ([this] (juce::var)
    {
        if (gadget != nullptr)
            showGadget (gadget.get(), state);
    });
    createAndShowGadget();
}

void Ostrel::applyTriggerPayload (const juce::String& payload)
{
    // While this flag is set, scheduleStore() does nothing, so a list that has just come from the
    // host is not sent straight back. The old value returns when the method ends.
    JUCE_ASSERT_MESSAGE_THREAD
    const juce::ScopedValueSetter<bool> fromScore (takingPayload, true);
    otr::applyTriggerPayload (scoreState, payload);
    // The list just read is the score's own: nothing of the old one is pending any more.
    stopTimer();
}

void Ostrel::createAndShowGadget()
{
    JUCE_ASSERT_MESSAGE_THREAD
    gadget.reset();
    // The old panel is gone by now, so two panels never share the two state trees.
    gadget = std::make_unique<OtrGadget> (state, scoreState);
    gadget->setFolderAccess (folderAccess);
    gadget->onAddFromSelection = [this] { addStemFromSelection(); };
    gadget->onExport = [this] { exportStems(); };
    gadget->onRemoveStem = [this] (int stemId) { removeStem (stemId); };
    // The close button calls this last, so the panel may go at once.
    gadget->onClose = [this] { closeGadget(); };
    showGadget (gadget.get(), state);
}

void Ostrel::closeGadget()
{
    JUCE_ASSERT_MESSAGE_THREAD
    saveTempState (state, "Ostrel.xml");
    storeScoreState();
    gadget.reset();
}

void Ostrel::storeScoreState()
{
    // A store made now covers whatever the timer was waiting to send, so the timer is stopped
    // first. Without a link nothing is sent.
    JUCE_ASSERT_MESSAGE_THREAD
    stopTimer();
    auto* link = getComm();
    if (link == nullptr)
        return;
    ActionStoreScoreState store ("Ostrel", scoreState);
    store.start();
    if (! store.sendThroughMailbox (*link))
        juce::Logger::writeToLog ("Ostrel: the stem list could not be handed to the host");
}

void Ostrel::scheduleStore()
{
    // Starting a running timer begins its wait again, so a burst of changes ends in one store,
    // storeDelayMs after the last of them.
    if (! takingPayload)
        startTimer (storeDelayMs);
}

void Ostrel::onScoreStateChanged()
{
    scheduleStore();
    // A refusal goes once its reason no longer holds: after "tick the stems to export", ticking
    // one clears the line. If another reason applies instead, the line is still just cleared, and
    // the new reason appears at the next export.
    if (shownRefusal.isNotEmpty() && whyNothingCanBeExported() != shownRefusal)
        showStatus ({});
}

void Ostrel::timerCallback()
{
    storeScoreState();
}

void Ostrel::addStemFromSelection()
{
    JUCE_ASSERT_MESSAGE_THREAD
    OtrActionAddStemFromSelection action;
    action.setArgs (utils::jsonObject ({ { "newStemId", OtrScoreState::takeNextStemId (scoreState) } }));
    action.setCallback ([this] (juce::var reply) { onStemAdded (reply); });
    sendAction (action, false);
}

void Ostrel::onStemAdded (const juce::var& reply)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! reply.isObject())
        return;
    if (const auto refusal = reply["error"].toString(); refusal.isNotEmpty())
    {
        tellUser (utils::shownLine (refusal), gadget.get());
        return;
    }
    // The host answered from the list's score, so it is in front now: an export refused for it
    // being behind would go ahead.
    if (shownHostRefusal)
        showStatus ({});
    // A reply without this field also reads as 0 and is treated as an empty selection.
    if ((int) reply["staffCount"] == 0)
    {
        tellUser ("Please select one or more staves from the score first.", gadget.get());
        return;
    }
    const int stemId = reply["stemId"];
    if (stemId == 0)
        return;
    // The stem gets its id and name before it joins the list, so listeners see one complete row
    // appear rather than a half-filled one.
    juce::ValueTree stem (OtrScoreState::STEM);
    stem.setProperty (OtrScoreState::id, stemId, nullptr);
    stem.setProperty (OtrScoreState::name, makeStemName (reply["name"].toString()), nullptr);
    OtrScoreState::stemList (scoreState).appendChild (stem, nullptr);
}

void Ostrel::removeStem (int stemId)
{
    JUCE_ASSERT_MESSAGE_THREAD
    OtrActionRemoveStem action;
    action.setArgs (utils::jsonObject ({ { "stemId", stemId } }));
    action.setCallback ([this] (juce::var reply) { onStemRemoved (reply); });
    sendAction (action, false);
}

void Ostrel::onStemRemoved (const juce::var& reply)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (! reply.isObject())
        return;
    // The tags stay in the score, so the row stays too.
    if (const auto refusal = reply["error"].toString(); refusal.isNotEmpty())
    {
        tellUser (utils::shownLine (refusal), gadget.get());
        return;
    }
    // The row is looked up by the id in the reply, so a second reply for a row already gone does
    // nothing.
    if (const auto stem = OtrScoreState::findStem (scoreState, reply["stemId"]); stem.isValid())
        OtrScoreState::stemList (scoreState).removeChild (stem.tree, nullptr);
}

// The reasons are tested from the most basic on: an empty list has no ticks either, and would
// otherwise get the advice to tick stems. An empty result means the export may start.
juce::String Ostrel::whyNothingCanBeExported() const
{
    if (scoreState.getChildWithName (OtrScoreState::STEM_LIST).getNumChildren() == 0)
        return "Nothing to export: select staves in the score and press Add to make a stem.";
    if (OtrScoreState::tickedStemIds (scoreState).empty())
        return "Nothing to export: tick the stems to export.";
    const auto folder = scoreState[OtrScoreState::exportFolder].toString();
    if (folder.isEmpty())
        return "Choose the export folder first, with Select Folder.";
    if (! OtrScoreState::exportFolderOf (scoreState).isDirectory())
        return "The export folder " + utils::shownPath (folder) + " does not exist: choose one with Select Folder.";
    return {};
}

void Ostrel::showStatus (const juce::String& text)
{
    // Both marks describe the text on show, so they are dropped with it. A caller that wants one
    // must set it after this call, as exportStems() and onExportResult() do.
    shownRefusal = {};
    shownHostRefusal = false;
    if (gadget != nullptr)
        gadget->setStatusText (text);
}

void Ostrel::exportStems()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const auto refusal = whyNothingCanBeExported();
    showStatus (refusal);
    shownRefusal = refusal;
    if (refusal.isNotEmpty())
        return;
    // The queue is a copy of the ticks, so changing them during the export does not alter what is
    // sent. The new number makes replies to the previous run fail the test in onExportResult().
    exportQueue = OtrScoreState::tickedStemIds (scoreState);
    queueIndex = 0;
    const int number = ++exportNumber;
    exportAction.setCallback ([this, number] (juce::var reply) { onExportResult (reply, number); });
    sendNextStem();
}

void Ostrel::sendNextStem()
{
    if (queueIndex >= exportQueue.size())
        return;
    const int stemId = exportQueue[queueIndex];
    // The status is kept so that a refusal by the host can put it back; Idle stands in when the
    // stem is no longer in the list.
    statusBeforeSend = StemStatus::Idle;
    if (auto stem = OtrScoreState::findStem (scoreState, stemId); stem.isValid())
    {
        statusBeforeSend = stem.getStatus();
        stem.setStatus (StemStatus::Processing);
    }
    exportAction.setArgs (makeExportPayload (scoreState, state, stemId));
    sendAction (exportAction, false);
}

void Ostrel::onExportResult (const juce::var& reply, int number)
{
    JUCE_ASSERT_MESSAGE_THREAD
    // A reply to an export the user has since started again belongs to no queue.
    if (number != exportNumber || queueIndex >= exportQueue.size())
        return;
    const int stemId = exportQueue[queueIndex];
    if (isRefusal (reply))
    {
        // Nothing was tried, and every further stem would be refused alike.
        if (auto stem = OtrScoreState::findStem (scoreState, stemId); stem.isValid())
            stem.setStatus (statusBeforeSend);
        // With the queue empty, any further reply of this run is dropped by the size test above.
        exportQueue.clear();
        showStatus (utils::shownLine (reply["error"].toString()));
        shownHostRefusal = true;
        return;
    }
    const auto outcome = finishStemExport (reply, stemId, OtrScoreState::exportFolderOf (scoreState),
                                           OtrState::option (state, OtrState::audioFormat));
    // The stem may have been removed while the host worked. Its result is then not shown, but the
    // queue still moves on.
    if (auto stem = OtrScoreState::findStem (scoreState, stemId); stem.isValid())
    {
        stem.setStatus (outcome.status);
        if (outcome.note.isNotEmpty())
            showStatus (outcome.note);
        if (outcome.status == StemStatus::Exported)
            openExportFolder();
        else
            showStatus (utils::quoted (stem.getName()) + " was not exported: " + outcome.reason + ".");
    }
    // A failed stem does not stop the rest. With stems 4, 7 and 9 queued and 7 failing, the index
    // goes to 2 and 9 is sent; after that it is 3 and sendNextStem() ends the run.
    ++queueIndex;
    sendNextStem();
}

void Ostrel::openExportFolder()
{
    // The folder is tested again because it may have vanished since the export began.
    if (const auto folder = OtrScoreState::exportFolderOf (scoreState); folder.isDirectory())
        folderAccess.open (folder);
}
} // namespace otr
