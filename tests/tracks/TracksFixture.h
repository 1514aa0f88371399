/*
 * Holds a score and the tracks area over it, together with what the area works with: a recording
 * host, styles, context, scroll bar and scroll position. A test adds its tracks and then calls
 * build(), which makes the area, creates the rows and lays them out; after make() alone the last
 * two steps are still to do. Each layout starts from the stored scroll position and leaves the
 * corrected one there for the next.
 */
#pragma once

#include "RecordingLumivar.h"
#include "TestSupport.h"

#include "products/lmv/editor/tracks/TracksArea.h"
#include "products/lmv/model/Bar.h"
#include "products/lmv/model/KeyEditorContext.h"
#include "products/lmv/model/Track.h"
#include "products/lmv/model/TrackStyleSvc.h"
#include "products/lmv/state/ScoreIds.h"

#include <gtest/gtest.h>

namespace ov::test
{
/** A tracks area over a score of 4/4 bars, laid out as the key editor does it. */
struct TracksFixture
{
    explicit TracksFixture (int bars = 8)
    {
        for (int id = 1; id <= bars; ++id)
        {
            lmv::Bar (score().getOrCreateBar (id)).setMeter (4, 4);
            score().setBarLength (id, 1024);
        }
    }

    lmv::Score& score() { return lumivar.score; }
    lmv::Staff addStaff (int id) { return lmv::Staff (score().getOrCreateStaff (id)); }
    juce::ValueTree addAudio (const juce::String& name)
    {
        auto track = lmv::Track::makeAudioTrack (name).getTree();
        // The returned tree shares its data with the one in the score, so properties set through
        // it reach the score.
        score().getTrackList().appendChild (track, nullptr);
        return track;
    }

    /** The area without rows yet, as the key editor first makes it. */
    lmv::TracksArea& make (int width, int height, lmv::TrackViewFactory views = {})
    {
        area = std::make_unique<lmv::TracksArea> (lumivar, context.laneContext, styles, std::move (views));
        area->setBounds (0, 0, width, height);
        return *area;
    }

    lmv::TracksArea& build (int width, int height, lmv::TrackViewFactory views = {})
    {
        make (width, height, std::move (views));
        area->rebuild();
        layout();
        return *area;
    }

    void layout (int top = 0)
    {
        area->updateLayout (top, scroll, area->getLanesArea().getHeight(), bar, scroll);
    }

    // Declared first so that the temporary folder exists before lumivar is given a file in it, and
    // outlives it.
    ScopedTempHome home;
    RecordingLumivar lumivar { home.path().getChildFile ("lmv-preferences.xml") };
    lmv::TrackStyleSvc styles;
    lmv::KeyEditorContext context { lumivar.score, &styles };
    juce::ScrollBar bar { true };
    int scroll = 0;
    // Declared last and so destroyed first, while the host, styles and context it was given still
    // exist.
    std::unique_ptr<lmv::TracksArea> area;
};
} // namespace ov::test
