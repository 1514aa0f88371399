#pragma once

#include "products/lmv/audio/lanes/HeadersArea.h"
#include "products/lmv/audio/lanes/LanesArea.h"

namespace lmv::arr
{
/** The arrangement's two columns: headers on the left (at most 100 px), lanes beside them. */
class TracksArea : public juce::Component
{
public:
    static constexpr int headersWidth = 100;

    explicit TracksArea (ArrangementContext context);

    void resized() override;

    HeadersArea& getHeaders() { return headers; }
    LanesArea& getLanes() { return lanes; }

private:
    ArrangementContext context;
    HeadersArea headers;
    LanesArea lanes;
};
} // namespace lmv::arr
