#pragma once

#include "products/lmv/audio/engine/PlaybackGraph.h"

#include <atomic>
#include <memory>
#include <vector>

namespace lmv
{
/** Hands immutable playback graphs from the message thread to the audio thread without a lock and
    without the audio thread ever allocating, freeing or touching a reference count.

    The audio thread marks each block by bumping an epoch (odd while inside a block) before it
    loads the graph pointer. The message thread swaps the pointer in and keeps the old graph until
    the epoch shows that no block that might have loaded it is still running; only then, on the
    message thread, is it freed (and with it any source only it still held). */
class GraphPublisher
{
public:
    GraphPublisher();
    ~GraphPublisher();

    /** Message thread: makes the graph current; the previous one is retired. */
    void publish (std::unique_ptr<const PlaybackGraph> graph);
    /** Message thread: frees retired graphs no block can still be reading. */
    void collectRetired();
    size_t getNumRetired() const { return retired.size(); }
    /** Message thread: the current graph (for inspection; the audio thread uses a Reader). */
    const PlaybackGraph& current() const { return *currentGraph; }

    /** Audio thread: holds the current graph for one block. */
    class Reader
    {
    public:
        explicit Reader (GraphPublisher& publisher) noexcept;
        ~Reader() noexcept;
        Reader (const Reader&) = delete;
        Reader& operator= (const Reader&) = delete;

        const PlaybackGraph& graph() const noexcept { return *held; }

    private:
        GraphPublisher& owner;
        const PlaybackGraph* held;
    };

private:
    struct Retired
    {
        std::unique_ptr<const PlaybackGraph> graph;
        std::uint64_t epochAtRetirement;
    };

    std::atomic<const PlaybackGraph*> published { nullptr };
    std::atomic<std::uint64_t> epoch { 0 };
    std::unique_ptr<const PlaybackGraph> currentGraph;
    std::vector<Retired> retired;

    static_assert (std::atomic<const PlaybackGraph*>::is_always_lock_free);
    static_assert (std::atomic<std::uint64_t>::is_always_lock_free);
};
} // namespace lmv
