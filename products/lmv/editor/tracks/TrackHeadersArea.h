#pragma once

#include "products/lmv/editor/tracks/TrackHeader.h"
#include "products/lmv/editor/tracks/TrackLayout.h"

#include <memory>
#include <vector>

namespace lmv
{
class TrackLanesArea;

/** The left column of the tracks area: one header per track, placed by the shared layout. */
class TrackHeadersArea : public juce::Component
{
public:
    explicit TrackHeadersArea (TrackLayout& layout);
    ~TrackHeadersArea() override;

    /** Keeps the header of every track whose key stays, makes headers for new tracks, drops the
        rest; then attaches each staff row's piano roll and refreshes the header. The lanes must
        have been rebuilt first. */
    void rebuild (const Score& score, TrackLanesArea& lanes, ILumivar& lumivar, TrackStyleSvc& styles);
    void layoutHeader (int index);

    int getNumHeaders() const { return (int) headers.size(); }
    TrackHeader* getHeader (int index) const;

    void paint (juce::Graphics& g) override;

private:
    TrackLayout& layout;
    std::vector<std::unique_ptr<TrackHeader>> headers;
};
} // namespace lmv
