// libFuzzer entry: any text, through every music text reader. Texts reach the readers as
// juce::String, decoded from valid UTF-8; the framework's own handling of broken UTF-8 is not
// what this target tests.
#include "../MusicTextReaders.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto* bytes = reinterpret_cast<const char*> (data);
    if (! juce::CharPointer_UTF8::isValidString (bytes, (int) size))
        return 0;
    exerciseMusicTextReaders (juce::String::fromUTF8 (bytes, (int) size));
    return 0;
}
