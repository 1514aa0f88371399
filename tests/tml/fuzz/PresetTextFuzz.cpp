// libFuzzer entry: any text, as the body of a user's preset file, through the preset parser and
// a lookup of what it stored. Texts reach the parser decoded from valid UTF-8.
#include "products/tml/FingeringPresets.h"
#include "tests/support/FuzzText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto text = ov::test::fuzzText (reinterpret_cast<const char*> (data), size);
    if (! text)
        return 0;
    tml::FingeringPresets presets (juce::ValueTree ("PREFERENCES"));
    presets.parse (*text);
    // Every name the text could have stored: the text of each line before its first "=".
    for (const auto& line : juce::StringArray::fromLines (*text))
        for (const auto type : { tml::FluteType::FiveHole, tml::FluteType::SixHole })
            if (const auto found = presets.lookup (type, line.upToFirstOccurrenceOf ("=", false, false).trim()))
                if (found->toString().length() != tml::Fingering::holeCount)
                    __builtin_trap();
    return 0;
}
