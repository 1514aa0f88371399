#pragma once

#include "products/lmv/editor/tracks/TrackViewFactory.h"

namespace lmv
{
/** The lanes the key editor puts into its track rows: a staff's automation and velocity lanes
    over its piano roll, and an audio track's audio lane. */
TrackViewFactory makeKeyEditorTrackViews();
} // namespace lmv
