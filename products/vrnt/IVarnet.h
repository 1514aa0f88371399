#pragma once

namespace comm { class Comm; }

namespace vrnt
{
/** What the panel and the knob ask of the key modulator: the three "Apply" requests. */
class IVarnet
{
public:
    virtual void transposeMusic() = 0;
    virtual void insertSignature() = 0;
    virtual void play() = 0;

protected:
    ~IVarnet() = default;
};
} // namespace vrnt
