#include "products/ivt/PartsProcedure.h"

namespace ivt
{
PartsProcedure::PartsProcedure (juce::ValueTree stateTree, ScoreState scoreState, IProductActionSender& actionSender)
    : state (std::move (stateTree)), score (std::move (scoreState)), sender (actionSender)
{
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
    action.setCallback ([this, run] (juce::var reply) { onReply (run, reply); });
    score.setStatus (ExportStatus::InProgress);
    step();
}

void PartsProcedure::cancel()
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (score.getStatus() != ExportStatus::InProgress)
        return;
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
    if (! (reply.isBool() && (bool) reply))
        if (auto item = score.itemOf (index); item.isValid())
            item.setFailed (true);
    if (index == std::numeric_limits<int>::max())
        return finish();
    score.setCurrentPartIndex (index + 1);
    step();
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
    finishItemsInProgress();
    // Unticked parts and gaps in the indices are passed over without a request.
    if (auto item = score.nextTickedFrom (score.getCurrentPartIndex()); item.isValid())
    {
        const int index = item.getPartIndex();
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
    score.setCurrentPartIndex (std::max (score.getCurrentPartIndex(), score.partCount()));
    score.setStatus (ExportStatus::Finished);
}
} // namespace ivt
