#pragma once

#include "hostsim/score/SimScore.h"

namespace hostsim
{
/** The number a bar prints: its own, or counted on from the last bar-number change before it. */
int printedBarNumber (const SimScore& score, int bar);
} // namespace hostsim
