#pragma once

#include "products/lmv/audio/media/AudioWaveformBuffer.h"
#include "products/lmv/audio/media/DecodeLimits.h"

#include <functional>
#include <memory>

namespace lmv
{
/** Reads a media file once and reduces it to its waveform pyramid; runs on a pool thread. Empty
    when nothing opens the file, it holds no frames, it has more channels or decodes to more bytes
    than the caps (why is then written to refusal), a read fails or the job was asked to stop. */
std::shared_ptr<const AudioWaveformBuffer> buildWaveformFromFile (const juce::File& media,
                                                                  const std::function<bool()>& shouldStop,
                                                                  juce::int64 capBytes = maxDecodedBytes,
                                                                  juce::String* refusal = nullptr);

/** A slice's extreme as a peak value: round (v * 127) in single precision, ties to even, clamped. */
juce::int8 toPeakValue (float sample);
} // namespace lmv
