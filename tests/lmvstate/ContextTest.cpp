/*
 * Checks that a key editor context is a set of shared handles onto trees inside the score, not a
 * holder of its own settings. Building one on a bare score adds the metadata, key editor, snap and
 * camera trees; a later context finds those same trees. The tests therefore write through one
 * context or copy and read through another, then destroy them and look at what the score still
 * holds.
 */
#include <gtest/gtest.h>

#include "products/lmv/model/KeyEditorContext.h"
#include "products/lmv/model/TrackStyleSvc.h"

using namespace lmv;

TEST (Contexts, KeyEditorContextCreatesItsTreesInTheScore)
{
    Score score { juce::ValueTree ("SCORE") };
    TrackStyleSvc styles;
    const KeyEditorContext context (score, &styles);

    const auto meta = score.getTree().getChildWithName ("SCORE_META_DATA");
    ASSERT_TRUE (meta.isValid());
    const auto keyEditor = meta.getChildWithName ("KEY_EDITOR_STATE");
    ASSERT_TRUE (keyEditor.isValid());
    // ValueTree equality means the same underlying node, not equal contents, so these checks prove
    // sharing.
    EXPECT_EQ (context.keyEditorState, keyEditor);
    EXPECT_EQ (keyEditor["activeTool"].toString(), "Pointer");
    EXPECT_EQ (context.laneContext.snapSettings, keyEditor.getChildWithName ("SNAP_SETTINGS"));
    EXPECT_EQ (context.laneContext.cameraState, keyEditor.getChildWithName ("CAMERA_STATE"));
    EXPECT_EQ (context.laneContext.score.getTree(), score.getTree());
    EXPECT_EQ (context.trackStyles, &styles);

    // A second context finds the same trees instead of adding new ones.
    const KeyEditorContext again (score, &styles);
    EXPECT_EQ (again.keyEditorState, keyEditor);
    EXPECT_EQ (meta.getNumChildren(), 1);
    EXPECT_EQ (keyEditor.getNumChildren(), 2);
}

TEST (Contexts, CopiesShareTheirTrees)
{
    Score score { juce::ValueTree ("SCORE") };
    const KeyEditorContext context (score, nullptr);
    const LaneContext first = context.laneContext;
    LaneContext second = context.laneContext;

    second.cameraState.setProperty ("zoomX", 2.5, nullptr);
    EXPECT_DOUBLE_EQ ((double) first.cameraState["zoomX"], 2.5);
    second.snapSettings.setProperty ("quantizeValue", "Eighth@3:2", nullptr);
    // A temporary context built after the write reads the value back from the score, so the write
    // can't have gone into a private copy.
    EXPECT_EQ (KeyEditorContext (score, nullptr).laneContext.snapSettings["quantizeValue"].toString(), "Eighth@3:2");

    // Only the score wrapper's own texts are copied at the moment the context is made.
    score.title = "Later";
    EXPECT_TRUE (context.score.title.isEmpty());
}

TEST (Contexts, DestroyingContextsLeavesTheScore)
{
    Score score { juce::ValueTree ("SCORE") };
    {
        const KeyEditorContext context (score, nullptr);
        const auto copy = context;
    }
    const auto keyEditor = score.getTree().getChildWithName ("SCORE_META_DATA").getChildWithName ("KEY_EDITOR_STATE");
    ASSERT_TRUE (keyEditor.isValid());
    EXPECT_EQ (keyEditor.getNumChildren(), 2);
    // A higher count would mean that a destroyed context still held the node.
    EXPECT_EQ (keyEditor.getReferenceCount(), 2) << "only the score and this handle hold it";

    // Built without a score, a camera state makes its own tree, which hangs under no parent.
    const CameraState detached;
    EXPECT_EQ (detached.getTree().getType().toString(), "CAMERA_STATE");
    EXPECT_FALSE (detached.getTree().getParent().isValid());
}
