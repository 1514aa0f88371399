// libFuzzer entry: any bytes as a stored chip or clip of a score payload (the host's come through
// the same outside-JSON reader), read the way the chip's preview reads it and written as a
// Standard MIDI File.
#include "products/dvk/ChipPreview.h"
#include "products/dvk/JsonText.h"
#include "products/dvk/MidiExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto payload = dvk::readJsonText (juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size));
    std::vector<dvk::NoteSpan> spans;
    double maxEnd = 0;
    dvk::collectNoteSpans (payload, spans, maxEnd);
    juce::MemoryBlock bytes;
    dvk::encodeMidiFile (payload, bytes);
    return 0;
}
