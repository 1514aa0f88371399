// libFuzzer entry: any text, through every music text reader. Texts reach the readers as
// juce::String, decoded from valid UTF-8; the framework's own handling of broken or overlong
// UTF-8 is not what this target tests.
#include "../MusicTextReaders.h"
#include "tests/support/FuzzText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (const auto text = ov::test::fuzzText (reinterpret_cast<const char*> (data), size))
        exerciseMusicTextReaders (*text);
    return 0;
}
