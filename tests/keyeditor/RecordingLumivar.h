/*
 * Takes the editor's calls to the product and appends them to lists in call order instead of
 * acting on them, so undo changes no score and play starts no transport. Tests set the transport's
 * state themselves and read the lists back. Undo, redo and tempo-curve requests share one list, so
 * their order against each other can be checked.
 */
#pragma once

#include "FakeLumivar.h"

#include "products/lmv/audio/media/MediaPeakCache.h"
#include "products/lmv/model/ScoreReader.h"
#include "products/lmv/transport/Transport.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** The reduced product with a transport, which records what the editor asks of it. */
class RecordingLumivar : public FakeLumivar
{
public:
    explicit RecordingLumivar (juce::File preferencesFileToUse) : FakeLumivar (std::move (preferencesFileToUse)) {}

    lmv::Transport& getTransport() override { return transport; }
    lmv::MediaPeakCache& getMediaPeakCache() override { return peakCache; }
    void sendTransportAction (int kind) override { transportActions.push_back (kind); }
    void sendUndo() override { requests.add ("undo"); }
    void sendRedo() override { requests.add ("redo"); }
    void onAppMsg (const legacy::AppMsg& message) override { appMessages.push_back (message.kind); }
    void requestTempoCurveAfterTrayOpened() override { requests.add ("tempoCurve"); }

    /** Reads the lane suite's score frame (2 staves, a meter change, tempo marks). */
    void loadSuiteScore()
    {
        const auto frame = juce::JSON::parse (juce::File (OV_SOURCE_DIR "/tests/lmvplugin/scores/suite-frame.json").loadFileAsString());
        lmv::ScoreReader reader (score);
        // ASSERT_TRUE needs a void function, so this one can be called from a fixture's
        // constructor, where the assertion itself could not stand.
        ASSERT_TRUE (reader.read (frame, lmv::ScoreReader::fullRead)) << reader.getLastError();
    }

    lmv::Transport transport;
    lmv::MediaPeakCache peakCache;
    std::vector<int> transportActions;
    juce::StringArray requests;
    std::vector<int> appMessages;
};
} // namespace ov::test
