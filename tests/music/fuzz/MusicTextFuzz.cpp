// libFuzzer entry: any bytes as text, through every music text reader.
#include "../MusicTextReaders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    exerciseMusicTextReaders (juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size));
    return 0;
}
