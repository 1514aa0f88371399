#pragma once

#include "products/lmv/model/Poser.h"

namespace lmv
{
/** What the play-head sync drives in the product's transport: its playing state and play line.
    The product's transport implements it. */
class PlayLineTransport
{
public:
    virtual ~PlayLineTransport() = default;

    virtual bool isPlaying() const = 0;
    virtual void markPlaying() = 0;
    virtual void markStopped() = 0;
    virtual void setPlayLinePoser (const Poser& position) = 0;
    virtual void updatePlayLine (int barId, int ticks) = 0;
};
} // namespace lmv
