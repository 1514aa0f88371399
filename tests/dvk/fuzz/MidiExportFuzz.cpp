// libFuzzer entry: any bytes as a stored chip or clip of a score payload (the host's come through
// the same outside-JSON reader), read the way the chip's preview reads it and written as a
// Standard MIDI File. A file the export writes must read back, in the framework and in the kit's
// own import: one that does not is a finding.
#include "products/dvk/ChipPreview.h"
#include "products/dvk/JsonText.h"
#include "products/dvk/MidiExport.h"
#include "products/dvk/MidiImport.h"

#include <array>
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
    if (dvk::encodeMidiFile (payload, bytes).failed())
        return 0;
    juce::MemoryInputStream in (bytes, false);
    juce::MidiFile file;
    juce::var content;
    if (! file.readFrom (in))
        __builtin_trap();
    // No channel holds two sounding notes of one pitch, and every note-off ends a sounding note.
    for (int t = 0; t < file.getNumTracks(); ++t)
    {
        std::array<bool, 16 * 128> sounding {};
        for (const auto* event : *file.getTrack (t))
        {
            const auto& m = event->message;
            if (! m.isNoteOnOrOff())
                continue;
            auto& open = sounding[(size_t) ((m.getChannel() - 1) * 128 + m.getNoteNumber())];
            if (open == m.isNoteOn())
                __builtin_trap();
            open = m.isNoteOn();
        }
    }
    // The import may refuse a file it reads (too long, no notes), never fail to read it.
    const auto imported = dvk::readMidiData (bytes.getData(), bytes.getSize(), content, dvk::SnapSettings::fromString ("off:Sixteenth"));
    if (imported.getErrorMessage() == "Could not read MIDI file.")
        __builtin_trap();
    return 0;
}
