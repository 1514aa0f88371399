/*
 * Builds the key editor's context in the order its members are declared: the state tree is first
 * fetched from the stored score, and the lane context is then made from that same tree.
 */
#include "products/lmv/model/KeyEditorContext.h"

namespace lmv
{
namespace
{
KeyEditorState keyEditorStateOf (Score& score)
{
    return ScoreMetaData (score.getMetaData()).getKeyEditorState();
}

LaneContext laneContextOf (const Score& score, KeyEditorState state)
{
    return LaneContext (score, state.getCameraState().getTree(), state.getSnapSettings());
}
} // namespace

KeyEditorContext::KeyEditorContext (Score s, TrackStyleSvc* styles)
    : score (std::move (s)),
      keyEditorState (keyEditorStateOf (score).getTree()),
      laneContext (laneContextOf (score, KeyEditorState (keyEditorState))),
      trackStyles (styles)
{
}
} // namespace lmv
