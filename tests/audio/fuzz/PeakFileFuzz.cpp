// libFuzzer entry: any bytes as a ".peaks" file. What decodes must encode to bytes that decode to
// the same pyramid; anything else must be refused, never crash.
#include "products/lmv/audio/media/PeakFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    lmv::AudioWaveformBuffer buffer;
    if (! lmv::peakfile::decode (data, size, buffer))
        return 0;
    const auto bytes = lmv::peakfile::encode (buffer);
    lmv::AudioWaveformBuffer again;
    if (! lmv::peakfile::decode (bytes.getData(), bytes.getSize(), again) || again.getNumSamples() != buffer.getNumSamples()
        || again.getLevels().size() != buffer.getLevels().size())
        __builtin_trap();
    for (size_t i = 0; i < buffer.getLevels().size(); ++i)
        if (again.getLevels()[i].mins != buffer.getLevels()[i].mins || again.getLevels()[i].maxs != buffer.getLevels()[i].maxs)
            __builtin_trap();
    return 0;
}
