#pragma once

#include "products/lmv/audio/lanes/arr/TracksArea.h"

namespace lmv
{
/** The arrangement view: a read-only overview with one row per staff track and a block for every
    bar in which that staff has notes, on the arrangement's own camera and snap settings. */
class Arrangement : public juce::Component
{
public:
    explicit Arrangement (ArrangementContext context);

    void resized() override;

    arr::TracksArea& getTracksArea() { return tracks; }

private:
    ArrangementContext context;
    arr::TracksArea tracks;
};
} // namespace lmv
