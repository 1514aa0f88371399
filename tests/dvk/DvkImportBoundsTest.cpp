// Crafted files: the import refuses what it cannot read in bounded time and memory, and stays
// quick on huge delta times.
#include "ImportContentText.h"

#include "products/dvk/MidiImport.h"

#include <gtest/gtest.h>

namespace
{
using Bytes = std::vector<juce::uint8>;

void appendBigEndian (Bytes& out, juce::uint32 value, int size)
{
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        out.push_back ((juce::uint8) (value >> shift));
}

// A Standard MIDI File of one track holding the given event bytes (delta times included).
Bytes craftedFile (int division, const Bytes& events)
{
    Bytes file { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1 };
    appendBigEndian (file, (juce::uint32) division, 2);
    file.insert (file.end(), { 'M', 'T', 'r', 'k' });
    appendBigEndian (file, (juce::uint32) events.size() + 4, 4);
    file.insert (file.end(), events.begin(), events.end());
    file.insert (file.end(), { 0, 0xFF, 0x2F, 0 });
    return file;
}

const Bytes longestDelta { 0xFF, 0xFF, 0xFF, 0x7F };

juce::Result importBytes (const Bytes& bytes, juce::var& content)
{
    return dvk::readMidiData (bytes.data(), bytes.size(), content, dvk::SnapSettings::fromString ("off:Sixteenth"));
}

TEST (DvkImportBounds, FilesBeyondTheLimitsAreRefusedWithTheirText)
{
    Bytes manyNotes { 0, 0x90, 60, 64 };
    for (int i = 0; i < dvk::ImportLimits::maxNotes; ++i)
        manyNotes.insert (manyNotes.end(), { 0, 60, 64 }); // running status
    Bytes farAway { 0, 0x90, 60, 64 };
    for (int i = 0; i < 3; ++i)
    {
        farAway.insert (farAway.end(), longestDelta.begin(), longestDelta.end());
        farAway.insert (farAway.end(), { 0x80, 60, 0 });
    }
    auto huge = craftedFile (480, { 0, 0x90, 60, 64, 10, 0x80, 60, 0 });
    huge.resize ((size_t) dvk::ImportLimits::maxFileBytes + 1, 0);

    const struct
    {
        const char* name;
        Bytes bytes;
        const char* text;
    } cases[] = {
        { "over 4 MB", huge, "MIDI file is larger than 4 MB, more than can be imported." },
        { "too many notes", craftedFile (480, manyNotes), "MIDI file holds more than 500,000 notes, more than can be imported." },
        { "too long", craftedFile (1, farAway), "MIDI file is longer than can be imported." },
    };
    for (const auto& c : cases)
    {
        juce::var content = 1;
        EXPECT_EQ (importBytes (c.bytes, content).getErrorMessage(), juce::String (c.text)) << c.name;
        EXPECT_TRUE (content.isVoid()) << c.name;
    }
}

TEST (DvkImportBounds, ANotePastTheBarCapLandsInTheLastBarAtOnce)
{
    Bytes events { 0, 0x90, 60, 64, 0x83, 0x60, 0x80, 60, 0 }; // one quarter note at 480
    events.insert (events.end(), longestDelta.begin(), longestDelta.end());
    events.insert (events.end(), { 0x90, 62, 70, 0x83, 0x60, 0x80, 62, 0 });
    juce::var content;
    const auto started = juce::Time::getMillisecondCounterHiRes();
    ASSERT_TRUE (importBytes (craftedFile (480, events), content).wasOk());
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 5000.0);

    const auto farTicks = (int) std::llround ((480.0 + 0x0FFFFFFF) * 256 / 480);
    const auto lastBarStart = (dvk::ImportLimits::maxBars - 1) * 1024;
    EXPECT_EQ (ov::test::importContentText (content),
               "0: 0/60/256/64/0/0/1 " + juce::String (farTicks) + "/62/256/70/" + juce::String (dvk::ImportLimits::maxBars - 1) + "/"
                   + juce::String (farTicks - lastBarStart) + "/1\ntotal " + juce::String (farTicks + 256));
}

TEST (DvkImportBounds, ImpossibleTimeSignaturesAreSkipped)
{
    // 3/2^255 and 0/4 cannot be bars; the 3/4 after them can.
    const Bytes events { 0, 0xFF, 0x58, 4, 3, 0xFF, 24, 8, 0, 0xFF, 0x58, 4, 0, 2, 24, 8, 0, 0xFF, 0x58, 4, 3, 2, 24, 8,
                         0x8B, 0x20, 0x90, 60, 64, 0x83, 0x60, 0x80, 60, 0 }; // a quarter note at 1440
    juce::var content;
    ASSERT_TRUE (importBytes (craftedFile (480, events), content).wasOk());
    EXPECT_EQ (ov::test::importContentText (content), "0: 768/60/256/64/1/0/1\ntotal 1024");
}

TEST (DvkImportBounds, NoteNumbersPastTheMidiRangeAreSkipped)
{
    // A quarter note C4, then a note whose number byte is 0x83: no note, and read as a number it
    // would name a note of the next channel.
    const Bytes events { 0, 0x90, 60, 64, 0x83, 0x60, 0x80, 60, 0, 0, 0x90, 0x83, 64, 0x83, 0x60, 0x80, 0x83, 0 };
    juce::var content;
    ASSERT_TRUE (importBytes (craftedFile (480, events), content).wasOk());
    EXPECT_EQ (ov::test::importContentText (content), "0: 0/60/256/64/0/0/1\ntotal 256");
}
} // namespace
