#pragma once

#include "core/IProductActionSender.h"
#include "products/ivt/IvtActions.h"
#include "products/ivt/ScoreState.h"

namespace ivt
{
/** Walks the ticked parts one host request at a time: each reply advances to the next part
    index. Every start numbers a new run, so a reply to a request of an earlier run (sent before
    a restart or a cancel) is dropped. A run that could make nothing (no ticked part, no template,
    no part built for PDFs) does not start, and says why. A reply other than true marks its part
    failed and keeps the host's reason; the procedure goes on with the next part, unless the host
    says the cause holds for every part: then every ticked part not yet taken up fails with it.
    Message thread only. The why of a run that did not start goes once a change of the parts,
    their ticks or the template makes it untrue. */
class PartsProcedure : private juce::ValueTree::Listener
{
public:
    PartsProcedure (juce::ValueTree stateTree, ScoreState scoreState, IProductActionSender& sender);
    ~PartsProcedure() override;

    /** Sets the mode and starts over from part index 0. */
    void start (ExportMode mode);
    /** Stops a run in progress: its current part goes back to Pending and its reply is ignored. */
    void cancel();

    bool isCancelled() const noexcept { return cancelled; }

private:
    /** Why a run in the mode cannot make anything; empty when it can start. */
    juce::String refusal (ExportMode mode);
    void step();
    void finishItemsInProgress();
    void finish();
    void onReply (int run, const juce::var& reply);
    /** Marks the part failed and keeps the first reason of the run; true when the host said the
        failure holds for every part. */
    bool fail (ScoreState::PartItem item, const juce::var& reply);
    juce::var payloadFor (int partIndex) const;
    void forgetRefusalOnceUntrue();
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { forgetRefusalOnceUntrue(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { forgetRefusalOnceUntrue(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { forgetRefusalOnceUntrue(); }

    juce::ValueTree state;
    ScoreState score;
    IProductActionSender& sender;
    ActionCreateParts action;
    bool cancelled = false;
    int currentRun = 0;
    juce::String shownRefusal;
    juce::ValueTree scoreTree;
};
} // namespace ivt
