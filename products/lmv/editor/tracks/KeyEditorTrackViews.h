#pragma once

#include "products/lmv/editor/tracks/TrackViewFactory.h"

namespace lmv
{
/** The views of the key editor's track lanes: the automation and velocity lanes over the piano
    roll and the audio lane of audio tracks. */
TrackViewFactory makeKeyEditorTrackViews();
} // namespace lmv
