#pragma once

#include "core/IdentifiedProduct.h"
#include "core/ProductInstallInfo.h"
#include "products/otr/OtrActions.h"
#include "products/otr/OtrFolderAccess.h"
#include "products/otr/OtrGadget.h"
#include "products/otr/OtrState.h"
#include "products/otr/OtrScoreState.h"

#include <juce_events/juce_events.h>

namespace otr
{
/** The stem-export tool: keeps the score's stems (named groups of staves, stored inside the
    score) and the audio options, and asks the host to render the ticked stems one after another,
    converting each file between WAV and AIFF when the host wrote the other container. */
class Ostrel final : public IdentifiedProduct<Ostrel>, private juce::ValueTree::Listener, private juce::Timer
{
public:
    Ostrel();
    /** With the panel open, writes "Ostrel.xml"; a stem list not yet in the score is stored. */
    ~Ostrel() override;

    static constexpr ProductIdentity identity { "OTR", "Ostrel", "Ostrel" };
    juce::String getHostPluginSource() const override { return hostPluginText(); }
    static juce::String hostPluginText();

    void applyTriggerPayload (const juce::String& payload);
    /** A fresh panel on both trees, replacing any shown one. */
    void createAndShowGadget();
    /** Writes "Ostrel.xml", stores the stem list in the score and deletes the panel. */
    void closeGadget();
    /** Keeps the stem list in the score, under the key "Ostrel", through the file mailbox. */
    void storeScoreState();

    void addStemFromSelection();
    void onStemAdded (const juce::var& reply);
    void removeStem (int stemId);
    void onStemRemoved (const juce::var& reply);
    /** Starts a new export of the ticked stems; replies to an earlier one are dropped. A press
        that can export nothing (no stem ticked, no export folder) sends nothing and says why. */
    void exportStems();

    void setFolderAccess (OtrFolderAccess access);

    OtrGadget* getGadget() const noexcept { return gadget.get(); }
    juce::ValueTree getState() const { return state; }
    juce::ValueTree getScoreState() const { return scoreState; }
    /** Quiet time after the last change of the stem list before it is stored in the score. */
    static constexpr int storeDelayMs = 250;

protected:
    void onOpenInterface (bool firstOpen, juce::String payload) override;

private:
    juce::String whyNothingCanBeExported() const;
    void showStatus (const juce::String& text);
    void sendNextStem();
    void onExportResult (const juce::var& reply, int exportNumber);
    void openExportFolder();

    void scheduleStore();
    void timerCallback() override;
    /** Stores the changed list and drops a shown "nothing to export" that is no longer so. */
    void onScoreStateChanged();
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { onScoreStateChanged(); }
    void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { onScoreStateChanged(); }
    void valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int) override { onScoreStateChanged(); }
    void valueTreeChildOrderChanged (juce::ValueTree&, int, int) override { onScoreStateChanged(); }

    juce::ValueTree state { OtrState::type };
    juce::ValueTree scoreState { OtrScoreState::type };
    std::unique_ptr<OtrGadget> gadget;
    OtrFolderAccess folderAccess;
    OtrActionExportStems exportAction;
    std::vector<int> exportQueue;
    size_t queueIndex = 0;
    /** What the stem being exported showed before it turned Processing. */
    StemStatus statusBeforeSend = StemStatus::Idle;
    /** The shown status when it says why a press exports nothing; empty otherwise. */
    juce::String shownRefusal;
    /** The shown status is the host's refusal to render the list's score while it is behind. */
    bool shownHostRefusal = false;
    int exportNumber = 0;
    /** The list read from the score is not stored back. */
    bool takingPayload = false;
};
} // namespace otr
