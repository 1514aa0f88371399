/*
 * Builds an in-memory score and an editor context over it, so that a test can add notes and work
 * on the camera and snap state held by the context.
 */
#pragma once

#include "products/lmv/model/Bar.h"
#include "products/lmv/model/KeyEditorContext.h"
#include "products/lmv/state/ScoreIds.h"
#include "products/lmv/model/Staff.h"
#include "products/lmv/state/ScoreIds.h"

namespace ov::test
{
/** A score of 4/4 bars of 1024 ticks (ids from 1) with one staff, and its key-editor context. */
struct ScoreFixture
{
    explicit ScoreFixture (int bars = 8)
    {
        for (int id = 1; id <= bars; ++id)
        {
            lmv::Bar (score.getOrCreateBar (id)).setMeter (4, 4);
            score.setBarLength (id, 1024);
        }
    }

    lmv::Staff staff() { return lmv::Staff (score.getOrCreateStaff (1)); }

    lmv::Note addNote (int bar, int pos, int pitch, int dur, int type = 1)
    {
        return staff().addNote (bar, pos, pitch, dur, type);
    }

    // A ValueTree is a handle to shared data, so properties set on the returned copy reach the
    // context.
    juce::ValueTree camera() { return context.laneContext.cameraState; }
    juce::ValueTree snap() { return context.laneContext.snapSettings; }

    // Must stay declared before context, which is initialised from it.
    lmv::Score score { juce::ValueTree (lmv::sid::SCORE) };
    lmv::KeyEditorContext context { score, nullptr };
};
} // namespace ov::test
