/*
 * Swaps playback graphs under a running audio thread. publish retires the old graph together with
 * the epoch read after the swap, and collectRetired frees it once that epoch shows that no Reader
 * can hold it.
 */
#include "products/lmv/audio/engine/GraphPublisher.h"

namespace lmv
{
// Starts with an empty graph, so a Reader has something to read before the first build.
GraphPublisher::GraphPublisher() { publish (std::make_unique<const PlaybackGraph>()); }

GraphPublisher::~GraphPublisher() = default;

void GraphPublisher::publish (std::unique_ptr<const PlaybackGraph> graph)
{
    auto previous = std::move (currentGraph);
    currentGraph = std::move (graph);
    published.exchange (currentGraph.get());
    if (previous != nullptr)
        retired.push_back ({ std::move (previous), epoch.load() }); // read after the swap
    collectRetired();
}

void GraphPublisher::collectRetired()
{
    const auto now = epoch.load();
    std::erase_if (retired, [now] (const Retired& r)
    {
        // Retired at epoch 8, a graph can go at once; retired at 7, inside a block, it waits until
        // the epoch has moved on.
        const bool noBlockRunning = (r.epochAtRetirement & 1) == 0;
        return noBlockRunning || now != r.epochAtRetirement;
    });
}

GraphPublisher::Reader::Reader (GraphPublisher& publisher) noexcept : owner (publisher)
{
    // Marked before the load: the other way round, the graph could be freed between the two steps.
    owner.epoch.fetch_add (1);
    held = owner.published.load();
}

GraphPublisher::Reader::~Reader() noexcept { owner.epoch.fetch_add (1); }
} // namespace lmv
