/*
 * Stands in for the main product in tests, with real score, selection, preferences and tab objects
 * behind the interface. Callers get pointers and references to its members, so it must outlive
 * whatever is built on it. Saving writes the preferences tree to the given file and counts the
 * call; most other actions do nothing.
 */
#pragma once

#include "products/lmv/curves/automation/AuTabSvc.h"
#include "products/lmv/model/ILumivar.h"
#include "products/lmv/state/LmvPreferences.h"
#include "products/lmv/model/Score.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/SelectionSvc.h"
#include "products/lmv/state/LmvState.h"
#include "products/lmv/state/XmlTreeFile.h"

#include <cstdlib>

namespace ov::test
{
/** The main product reduced to a score, preferences saved to a file of the caller's choice, and
    the automation tabs. Parts it has no stand-in for end the test process when touched. */
class FakeLumivar : public lmv::ILumivar
{
public:
    explicit FakeLumivar (juce::File preferencesFileToUse) : preferencesFile (std::move (preferencesFileToUse)) {}

    comm::Comm* getComm() override { return nullptr; }
    lmv::Score* getScore() override { return &score; }
    lmv::SelectionSvc* getSelectionSvc() override { return &selection; }
    // A part returned by pointer can be reported absent as null, but a reference has no such
    // value, so touching this one ends the process.
    lmv::Transport& getTransport() override { missing(); }
    lmv::TransportMgr* getTransportMgr() override { return nullptr; }
    lmv::LmvPreferences& getPreferences() override { return preferences; }
    juce::Result savePreferences() override
    {
        // Counted before the write, so a failed save counts as well.
        ++saves;
        if (lmv::XmlTreeFile (preferencesFile, lmv::sid::LMV_PREFERENCES).save (preferences.getTree()))
            return juce::Result::ok();
        return juce::Result::fail ("cannot write " + preferencesFile.getFullPathName());
    }
    lmv::AuTabSvc* getAuTabSvc() override { return &tabs; }
    lmv::MediaPeakCache& getMediaPeakCache() override { missing(); }
    void closeKeyEditor() override {}
    // A new wrapper each time, but around the same shared tree, so a change made through one is
    // seen by the next.
    lmv::LmvState getState() override { return lmv::LmvState (state); }
    void sendTransportAction (int) override {}
    void playFrom (lmv::Poser) override {}
    void requestPlayLinePosition() override {}
    void bringKeyEditorToFront() override {}
    Product& getProduct() override { missing(); }
    bool isTempoCurveMissing() const override { return false; }
    void requestTempoCurveAfterTrayOpened() override {}
    void sendUndo() override {}
    void sendRedo() override {}
    juce::ValueTree addAudioTrack (const juce::String& name) override { return score.addAudioTrack (name); }
    bool isShellKindOne() const override { return false; }
    void onAppMsg (const legacy::AppMsg&) override {}

    lmv::Score score { juce::ValueTree (lmv::sid::SCORE) };
    // Members are built in the order they are declared, so the score must stand before the
    // selection that uses it.
    lmv::SelectionSvc selection { score };
    lmv::LmvPreferences preferences { juce::ValueTree (lmv::sid::LMV_PREFERENCES) };
    juce::ValueTree state { "LMV_STATE" };
    // Receives the product while it is still being built: preferencesFile and saves come later, so
    // the service's constructor must not use them.
    lmv::AuTabSvc tabs { *this };
    juce::File preferencesFile;
    int saves = 0;

private:
    // Being marked noreturn lets the functions that must return a reference end with this call and
    // no return statement.
    [[noreturn]] static void missing() { std::abort(); }
};
} // namespace ov::test
