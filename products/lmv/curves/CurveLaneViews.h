#pragma once

#include "products/lmv/editor/tracks/TrackViewFactory.h"

namespace lmv
{
/** Gives the track lanes their automation and velocity lanes. */
void addCurveLaneViews (TrackViewFactory& views);
} // namespace lmv
