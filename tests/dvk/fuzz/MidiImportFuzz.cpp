// libFuzzer entry: any bytes, read as a Standard MIDI File and turned into paste content.
#include "products/dvk/MidiImport.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    juce::var content;
    for (const auto* snap : { "Sixteenth", "off:Sixteenth", "Eighth@3:2" })
        if (dvk::readMidiData (data, size, content, dvk::SnapSettings::fromString (snap)).wasOk())
            dvk::buildMidiContent (content);
    return 0;
}
