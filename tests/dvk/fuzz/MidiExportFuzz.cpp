// libFuzzer entry: any bytes as the host's score payload (or a stored chip or clip of one), read
// the way the chip's preview reads it and written as a Standard MIDI File.
#include "products/dvk/ChipPreview.h"
#include "products/dvk/MidiExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto payload = juce::JSON::parse (juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size));
    std::vector<dvk::NoteSpan> spans;
    double maxEnd = 0;
    dvk::collectNoteSpans (payload, spans, maxEnd);
    juce::MemoryBlock bytes;
    dvk::encodeMidiFile (payload, bytes);
    return 0;
}
