/*
 * Keeps one header component per track and reuses it across rebuilds. The rebuild moves matching
 * headers out of the old list by track key into a new list in score order. Placing is a separate
 * step that reads the rows of the shared layout by index, so those must be computed first.
 */
#include "products/lmv/editor/tracks/TrackHeadersArea.h"

#include "products/lmv/editor/tracks/TrackKeys.h"
#include "products/lmv/editor/tracks/TrackLanesArea.h"
#include "products/lmv/model/Track.h"

namespace lmv
{
TrackHeadersArea::TrackHeadersArea (TrackLayout& sharedLayout) : layout (sharedLayout) {}

TrackHeadersArea::~TrackHeadersArea() = default;

void TrackHeadersArea::rebuild (const Score& score, TrackLanesArea& lanes, ILumivar& lumivar, TrackStyleSvc& styles)
{
    std::vector<std::unique_ptr<TrackHeader>> rebuilt;
    for (const auto& trackTree : collectTracks (score))
    {
        const Track track (trackTree);
        auto header = takeRowWithKey (headers, track.getKey(),
                                      [] (const TrackHeader& h) { return Track (h.getTrackTree()).getKey(); });
        auto* lane = lanes.findLane (trackTree);
        if (header == nullptr)
        {
            header = std::make_unique<TrackHeader> (track, score, lumivar, styles);
            addAndMakeVisible (*header);
        }
        if (! track.isAudio() && lane != nullptr)
            header->attachRollPort (&lane->getRollPort());
        header->update();
        rebuilt.push_back (std::move (header));
    }
    // Headers still in the old list belong to tracks that left, and this assignment destroys them.
    headers = std::move (rebuilt);
}

void TrackHeadersArea::layoutHeader (int index)
{
    // After a rebuild the header and row counts can differ until the layout is computed again.
    if (index < 0 || index >= (int) headers.size() || index >= (int) layout.rows.size())
        return;
    const auto& row = layout.rows[(size_t) index];
    headers[(size_t) index]->setBounds (0, row.scrolledY, getWidth(), row.height);
    // JUCE calls resized from setBounds only when the size changes, so this lays out the content
    // of a row that kept its size.
    headers[(size_t) index]->resized();
}

TrackHeader* TrackHeadersArea::getHeader (int index) const
{
    return index >= 0 && index < (int) headers.size() ? headers[(size_t) index].get() : nullptr;
}

void TrackHeadersArea::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff333333));
}
} // namespace lmv
