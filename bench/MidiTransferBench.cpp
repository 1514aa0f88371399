// MIDI transfer speed: importing a 200,000-note file against juce::MidiFile::readFrom of the same
// bytes alone (goal: at most 3 times), and exporting a 500-bar, 30-staff score payload.
// Run: build-release/bench/bench_MidiTransferBench
#include <benchmark/benchmark.h>

#include "bench/WallTime.h"
#include "products/dvk/MidiExport.h"
#include "products/dvk/MidiImport.h"

namespace
{
using ov::bench::millisecondsOf;

// Four tracks of 50,000 notes each: chords and runs over a 4/4 and 3/4 conductor track.
const juce::MemoryBlock& largeFile()
{
    // The lambda runs on the first call only, so the bytes are built once and the returned
    // reference stays valid until the program ends.
    static const juce::MemoryBlock bytes = [] {
        juce::MidiFile file;
        file.setTicksPerQuarterNote (480);
        juce::MidiMessageSequence conductor;
        conductor.addEvent (juce::MidiMessage::timeSignatureMetaEvent (4, 4), 0);
        // At 480 ticks to a quarter note, 480 * 4 * 1000 = 1,920,000 ticks, so the metre changes
        // after exactly 1,000 bars of 4/4.
        conductor.addEvent (juce::MidiMessage::timeSignatureMetaEvent (3, 4), 480 * 4 * 1000);
        file.addTrack (conductor);
        // The fixed seed gives the same notes on every run, which keeps timings comparable between
        // builds.
        juce::Random random (2026);
        for (int track = 0; track < 4; ++track)
        {
            juce::MidiMessageSequence sequence;
            double time = 0;
            for (int i = 0; i < 50000; ++i)
            {
                const auto pitch = 36 + random.nextInt (60);
                const auto length = 60 + random.nextInt (900);
                sequence.addEvent (juce::MidiMessage::noteOn (1 + track, pitch, (juce::uint8) (40 + random.nextInt (80))), time);
                sequence.addEvent (juce::MidiMessage::noteOff (1 + track, pitch), time + length);
                // Time moves on only after every third note: notes 0, 1 and 2 start together as a
                // chord, and note 3 starts 120 to 359 ticks later. Lengths run from 60 to 959
                // ticks, so a note can still sound when the next chord starts.
                time += (i % 3 == 2) ? 120 + random.nextInt (240) : 0;
            }
            sequence.sort();
            file.addTrack (sequence);
        }
        juce::MemoryOutputStream out;
        file.writeTo (out, 1);
        return out.getMemoryBlock();
    }();
    return bytes;
}

void BM_ImportAgainstReadFrom (benchmark::State& state)
{
    // Fetched before the loop, so that building the file falls into neither measurement.
    const auto& bytes = largeFile();
    double readMs = 0, importMs = 0;
    for (auto _ : state)
    {
        readMs += millisecondsOf ([&] {
            // The stream reads the block in place instead of copying it, and readFrom is told not
            // to pair note-ons with note-offs, so the baseline is the bare parse.
            juce::MemoryInputStream stream (bytes, false);
            juce::MidiFile file;
            benchmark::DoNotOptimize (file.readFrom (stream, false));
        });
        const auto ms = millisecondsOf ([&] {
            // The result lives inside the timed step, so the import also pays for freeing it, as
            // the baseline does for its MidiFile.
            juce::var content;
            benchmark::DoNotOptimize (dvk::readMidiData (bytes.getData(), bytes.getSize(), content, {}).wasOk());
        });
        importMs += ms;
        state.SetIterationTime (ms / 1000.0);
    }
    const auto n = (double) state.iterations();
    state.counters["file_MB"] = (double) bytes.getSize() / (1024.0 * 1024.0);
    state.counters["readFrom_ms"] = readMs / n;
    state.counters["import_ms"] = importMs / n;
    state.counters["import_per_readFrom"] = importMs / readMs;
}

juce::var largePayload()
{
    juce::Array<juce::var> bars, staves;
    // Every 50th bar is 3/4 with length 768, the others 4/4 with length 1024, so a quarter note is
    // 256 units.
    for (int bar = 1; bar <= 500; ++bar)
        bars.add (juce::JSON::parse ("{\"barNumber\": " + juce::String (bar) + ", \"meter\": \"" + (bar % 50 == 0 ? "3/4" : "4/4")
                                     + "\", \"length\": " + (bar % 50 == 0 ? "768" : "1024") + "}"));
    for (int staff = 0; staff < 30; ++staff)
    {
        juce::Array<juce::var> staffBars;
        for (int bar = 1; bar <= 500; ++bar)
        {
            juce::String pots;
            // Three quarter-note chords end at 3 * 256 = 768, so the same pattern fits both bar
            // lengths. In bar 10 of staff index 3 the pitches are 48 + 13 = 61, 55 + 3 = 58 and 64
            // + beat.
            for (int beat = 0; beat < 3; ++beat)
                pots << (beat > 0 ? ", " : "") << "{\"position\": " << beat * 256 << ", \"duration\": 256, \"voice\": 1, \"noteList\": ["
                     << "{\"pitch\": " << 48 + (bar + staff) % 24 << ", \"tied\": " << (beat == 2 ? "true" : "false") << "}, "
                     << "{\"pitch\": " << 55 + staff % 12 << "}, {\"pitch\": " << 64 + beat << "}]}";
            staffBars.add (juce::JSON::parse ("{\"barNumber\": " + juce::String (bar) + ", \"potList\": [" + pots
                                              + "], \"commandList\": [{\"position\": 0, \"text\": \"~C7,"
                                              + juce::String (bar % 128) + "\", \"cmdType\": 1}, {\"position\": 512, \"text\": \"~B0,64\", \"cmdType\": 1}]}"));
        }
        staves.add (juce::JSON::parse ("{\"header\": {\"fullInstrumentName\": \"Staff " + juce::String (staff + 1)
                                       + "\"}, \"staffBarList\": []}"));
        // The bars are attached as values already parsed, which spares writing 500 of them back to
        // text for each staff. The index is right because each round adds exactly one staff.
        staves.getReference (staff).getDynamicObject()->setProperty ("staffBarList", staffBars);
    }
    // The raw object has no owner until the var returned below takes a reference to it.
    auto* payload = new juce::DynamicObject();
    payload->setProperty ("barList", bars);
    payload->setProperty ("staffList", staves);
    return juce::var (payload);
}

void BM_Export500Bars30Staves (benchmark::State& state)
{
    const auto payload = largePayload();
    double bytes = 0;
    for (auto _ : state)
    {
        // Declared outside the timed lambda, so its size can be read afterwards and releasing it
        // is not timed.
        juce::MemoryBlock file;
        const auto ms = millisecondsOf ([&] { benchmark::DoNotOptimize (dvk::encodeMidiFile (payload, file).wasOk()); });
        bytes = (double) file.getSize();
        state.SetIterationTime (ms / 1000.0);
    }
    state.counters["file_MB"] = bytes / (1024.0 * 1024.0);
}
} // namespace

BENCHMARK (BM_ImportAgainstReadFrom)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (BM_Export500Bars30Staves)->UseManualTime()->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK_MAIN();
