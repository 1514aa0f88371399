/*
 * Takes the ticked parts through the host one request at a time. start resets the items and either
 * refuses with a message or sends the first request through step; onReply records the result,
 * moves the index on and calls step again, until no ticked part is left and finish closes the run.
 * Progress is kept in the shared score state, where the panel reads it. The run number and the
 * cancelled flag let onReply ignore replies that no longer count.
 */
#include "products/ivt/PartsProcedure.h"

#include "products/ivt/PartFiles.h"

#include <algorithm>
#include <limits>

namespace ivt
{
PartsProcedure::PartsProcedure (juce::ValueTree stateTree, ScoreState scoreState, IProductActionSender& actionSender)
    : state (std::move (stateTree)), score (std::move (scoreState)), sender (actionSender), scoreTree (score.getTree())
{
    state.addListener (this);
    scoreTree.addListener (this);
}

PartsProcedure::~PartsProcedure()
{
    scoreTree.removeListener (this);
    state.removeListener (this);
}

// Takes back a refusal shown by start once its cause is gone: "No part is ticked." disappears when
// a part is ticked. If another reason applies by then, the old text goes as well.
void PartsProcedure::forgetRefusalOnceUntrue()
{
    if (shownRefusal.isEmpty() || refusal (score.getMode()) == shownRefusal)
        return;
    // Cleared before the writes below, which notify tree listeners: a call that comes back in then
    // ends at the first test.
    shownRefusal.clear();
    if (score.getStatus() == ExportStatus::Finished && score.getMessage().isNotEmpty())
    {
        score.setMessage ({});
        score.setStatus (ExportStatus::Pending);
    }
}

void PartsProcedure::start (ExportMode mode)
{
    JUCE_ASSERT_MESSAGE_THREAD
    score.setMode (mode);
    cancelled = false;
    const int run = ++currentRun;
    score.setCurrentPartIndex (0);
    for (auto& item : score.items())
    {
        item.setStatus (ExportStatus::Pending);
        item.setFailed (false);
    }
    score.setMessage ({});
    shownRefusal.clear();
    if (const auto reason = refusal (mode); reason.isNotEmpty())
    {
        score.setMessage (reason);
        finish();
        // Set after finish, whose writes notify tree listeners. Until then the empty text makes
        // forgetRefusalOnceUntrue leave the new message alone.
        shownRefusal = reason;
        return;
    }
    // The run number is captured by value, so onReply can tell this callback from one made by a
    // later start.
    action.setCallback ([this, run] (juce::var reply) { onReply (run, reply); });
    score.setStatus (ExportStatus::InProgress);
    step();
}

juce::String PartsProcedure::refusal (ExportMode mode)
{
    if (score.items().empty())
        return "The score has no parts.";
    if (score.tickedCount() == 0)
        return "No part is ticked.";
    if (mode == ExportMode::CreateParts)
    {
        const auto path = state[ids::partTemplateFile].toString();
        if (path.isEmpty())
            return "Choose a part template first.";
        if (! PartFiles::isExistingFile (path))
            return "Template not found: " + path.fromLastOccurrenceOf ("/", false, false);
    }
    if (mode == ExportMode::MakePdfs)
    {
        const auto items = score.items();
        // One ticked part with a score file on disk is enough to start; step does not leave out
        // ticked parts that lack one.
        if (std::none_of (items.begin(), items.end(), [] (const auto& item) { return item.isSelected() && PartFiles::isExistingFile (item.getSibFile()); }))
            return "No part has been built yet: press Create Parts first.";
    }
    return {};
}

void PartsProcedure::cancel()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (score.getStatus() != ExportStatus::InProgress)
        return;
    // The request already sent is not called back; its reply is ignored. Finished parts keep their
    // status, and the one in progress returns to Pending.
    cancelled = true;
    for (auto& item : score.items())
        if (item.getStatus() == ExportStatus::InProgress)
            item.setStatus (ExportStatus::Pending);
    score.setStatus (ExportStatus::Pending);
}

void PartsProcedure::onReply (int run, const juce::var& reply)
{
    if (cancelled || run != currentRun)
        return;
    const int index = score.getCurrentPartIndex();
    // Only a plain true is a built or exported part; an error or a missing answer is not.
    const bool made = reply.isBool() && (bool) reply;
    if (! made && fail (score.itemOf (index), reply))
    {
        // The cause holds for every part: the parts not yet taken up fail with it, by name.
        for (auto& item : score.items())
            if (item.isSelected() && item.getStatus() == ExportStatus::Pending)
            {
                item.setFailed (true);
                item.setStatus (ExportStatus::Finished);
            }
        // The part that was in progress is still marked so, and finish closes it too.
        return finish();
    }
    // Adding 1 to the largest int would overflow, so the run ends here.
    if (index == std::numeric_limits<int>::max())
        return finish();
    // This is just where the search goes on: with parts 0 and 3 ticked, the index becomes 1 after
    // part 0 and step moves it to 3.
    score.setCurrentPartIndex (index + 1);
    step();
}

// Marks the part and returns true when the host says the cause holds for every part. A reply
// without that property gives false, and the run goes on.
bool PartsProcedure::fail (ScoreState::PartItem item, const juce::var& reply)
{
    if (item.isValid())
        item.setFailed (true);
    auto reason = reply["error"].toString().replace ("\n", " ").trim();
    if (reason.startsWith ("Error: "))
        reason = reason.substring (7);
    // The first failure's reason stays for the whole run: "Error: disk full" is shown as "Disk
    // full", and later reasons are dropped.
    if (score.getMessage().isEmpty())
        score.setMessage (reason.isNotEmpty() ? reason.substring (0, 1).toUpperCase() + reason.substring (1) : "The host gave no reason.");
    return (bool) reply["everyPart"];
}

juce::var PartsProcedure::payloadFor (int partIndex) const
{
    auto* payload = new juce::DynamicObject();
    payload->setProperty (ids::partTemplateFile, state[ids::partTemplateFile].toString());
    payload->setProperty (ids::currentPartIndex, partIndex);
    payload->setProperty ("exportMode", ScoreState::toText (score.getMode()));
    return juce::var (payload);
}

void PartsProcedure::step()
{
    if (cancelled)
        return;
    // Closes the part just answered, failed or not; the failed flag alone tells them apart.
    finishItemsInProgress();
    // Unticked parts and gaps in the indices are passed over without a request.
    if (auto item = score.nextTickedFrom (score.getCurrentPartIndex()); item.isValid())
    {
        const int index = item.getPartIndex();
        // onReply finds the part through this index, so it and the status are set before the
        // request goes out.
        score.setCurrentPartIndex (index);
        item.setStatus (ExportStatus::InProgress);
        action.setArgs (payloadFor (index));
        sender.sendAction (action, false);
        return;
    }
    finish();
}

void PartsProcedure::finishItemsInProgress()
{
    for (auto& item : score.items())
        if (item.getStatus() == ExportStatus::InProgress)
            item.setStatus (ExportStatus::Finished);
}

void PartsProcedure::finish()
{
    finishItemsInProgress();
    // Moves the index to the end even when the run stopped early: with five parts and a stop at
    // index 2 it becomes 5.
    score.setCurrentPartIndex (std::max (score.getCurrentPartIndex(), score.partCount()));
    score.setStatus (ExportStatus::Finished);
}
} // namespace ivt
