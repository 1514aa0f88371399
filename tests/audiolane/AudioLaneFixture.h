#pragma once

#include "AudioFixtures.h"
#include "ScoreFixture.h"

#include "products/lmv/audio/lanes/AudioLane.h"
#include "products/lmv/audio/media/MediaPeakCache.h"
#include "products/lmv/editor/lanes/SnapSettings.h"
#include "products/lmv/model/ScoreMetaData.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/state/ScoreIds.h"
#include "tests/support/TestSupport.h"

#include <cmath>

namespace ov::test
{
/** A score of eight 4/4 bars at 90 BPM with one audio track, its lane (800 x 60, one pixel per tick
    unless a test sets the zoom) and a folder for media files. */
struct AudioLaneFixture
{
    AudioLaneFixture()
    {
        score.score.getTempoCurve().setStartLevel (90.0);
        camera().setProperty (lmv::sid::zoomX, 1.0f, nullptr);
        lmv::SnapSettings (score.snap()).setEnabled (false);
        lane.setSize (800, 60);
    }

    ~AudioLaneFixture() { folder.deleteRecursively(); }

    juce::ValueTree camera() { return score.camera(); }

    /** A mono sine of the given length at 48 kHz. */
    juce::File makeWav (const juce::String& name, double seconds = 2.0)
    {
        const auto file = folder.getChildFile (name);
        const auto frames = (juce::int64) std::llround (seconds * 48000.0);
        writeAudioFile (file, 1, frames, 48000.0,
                        [] (int, juce::int64 frame) { return 0.8f * std::sin ((float) frame * 0.002f); });
        return file;
    }

    /** Registers the file and adds a clip of it (the whole medium unless a length is given). */
    juce::ValueTree addClip (const juce::File& media, int start, int length, bool selected = false)
    {
        const auto id = registry().addOrFindMedia (media);
        auto clip = lmv::Track (track).addClip (id, start, length, 0, 0, 1.0f);
        clip.setProperty (lmv::sid::selected, selected, nullptr);
        return clip;
    }

    juce::MouseEvent mouseAt (float x, float y, juce::ModifierKeys mods = {})
    {
        const juce::Point<float> at (x, y);
        return { juce::Desktop::getInstance().getMainMouseSource(), at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                 &lane, &lane, juce::Time(), at, juce::Time(), 1, false };
    }

    lmv::MediaRegistry registry() { return lmv::ScoreMetaData (score.score.getMetaData()).getMediaRegistry(); }

    ScoreFixture score;
    juce::ValueTree track = score.score.addAudioTrack ("Audio 1");
    lmv::MediaPeakCache peakCache;
    juce::File folder = makeUniqueTempFolder ("audiolane");
    lmv::AudioLane lane { track, score.context.laneContext, &peakCache, nullptr };
};
} // namespace ov::test
