/*
 * Writes one JSON text straight into a stream: bars, tempo points and hit points first, then the
 * staves, each with chords and commands for every bar. The shape sets the counts, and a single
 * seeded Random supplies pitches, tempo values, hit-point places and controller values. Because
 * all draws come from one sequence, adding or moving a draw changes the values after it and so the
 * frames that a given seed stands for.
 */
#pragma once

#include <juce_core/juce_core.h>

/** Builds score frames of any size as the host plug-in would send them, for the random-input test,
    the fuzzer's seed and the reader benchmark. Deterministic for a given seed. */
namespace ov::test
{
// The per-bar counts apply to each bar of each staff. There must be at least one bar if hit points
// are wanted, because their bar is drawn from 1 to bars.
struct FrameShape
{
    int bars = 4;
    int staves = 2;
    int chordsPerBar = 4;
    int notesPerChord = 3;
    int controllerCommandsPerBar = 4;
    int phantomNotesPerBar = 1;
    int hitPoints = 3;
    int tempoPoints = 4;
};

inline juce::String generateScoreFrame (const FrameShape& shape, juce::int64 seed = 1)
{
    juce::Random random (seed);
    juce::MemoryOutputStream out;
    // In the raw literal the title keeps a backslash before the quote even after JSON parsing; the
    // reader is expected to remove it along with the .sib ending.
    out << R"({"playbackState": {"playing": false, "currentPlaybackPosBar": 1, "currentPlaybackPosSr": 0},)"
        << R"("soundSet": "NotePerformer", "title": "Generated\\'s score.sib", "fileName": "/scores/generated.sib",)"
        << R"("lastPoser": {"bar": )" << shape.bars << R"(, "pos": 1024}, "barList": [)";
    for (int bar = 1; bar <= shape.bars; ++bar)
        out << (bar > 1 ? "," : "") << R"({"barNumber": )" << bar << R"(, "externalBarNumber": )" << bar
            << R"(, "meter": "4/4", "length": 1024})";
    out << R"(], "activeRegion": {"barFrom": 1, "barTo": )" << shape.bars << R"(}, "tempoCurve": {"startLevel": 100, "points": [)";
    // Integer division spreads the points over the bars without passing the last one: 4 points
    // over 3 bars fall in bars 1, 1, 2 and 3. The second of every three points is of type M.
    for (int i = 0; i < shape.tempoPoints; ++i)
        out << (i > 0 ? "," : "") << R"({"type": ")" << (i % 3 == 1 ? "M" : "N") << R"(", "barNum": )"
            << 1 + i * shape.bars / juce::jmax (1, shape.tempoPoints) << R"(, "pos": 0, "val": )" << 60 + random.nextInt (120)
            << R"(, "reachShape": "R", "motionType": "P", "spanDuration": 0, "label": "Allegro", "muted": "P"})";
    out << R"(]}, "hitPointList": [)";
    for (int i = 0; i < shape.hitPoints; ++i)
        out << (i > 0 ? "," : "") << R"({"id": )" << i << R"(, "bar": )" << 1 + random.nextInt (shape.bars)
            << R"(, "position": )" << random.nextInt (1024) << R"(, "time": )" << i * 1000 << R"(, "label": "Hit )" << i << "\"}";
    out << R"(], "staffList": [)";
    for (int staff = 1; staff <= shape.staves; ++staff)
    {
        // The staff metadata is JSON text inside a JSON string, hence the escaped quotes.
        out << (staff > 1 ? "," : "") << R"({"header": {"staffNum": )" << staff << R"(, "fullInstrumentName": "Staff )" << staff
            << R"(", "shortInstrumentName": "S)" << staff << R"(", "styleId": "instrument.strings.violin", "solo": false, )"
            << R"("muteMode": "N", "staffMetadata": "{\"sv\":3,\"shl\":\"Automation\",\"alc\":7}"}, "wingPairList": [], "staffBarList": [)";
        for (int bar = 1; bar <= shape.bars; ++bar)
        {
            out << (bar > 1 ? "," : "") << R"({"barNumber": )" << bar << R"(, "potList": [)";
            // Four chords give a step of 256, at 0, 256, 512 and 768. The lower limit of 1 avoids
            // a division by zero when no chords are wanted.
            const int step = 1024 / juce::jmax (1, shape.chordsPerBar);
            for (int chord = 0; chord < shape.chordsPerBar; ++chord)
            {
                out << (chord > 0 ? "," : "") << R"({"potNum": )" << chord + 1 << R"(, "position": )" << chord * step
                    << R"(, "duration": )" << step << R"(, "noteList": [)";
                for (int n = 0; n < shape.notesPerChord; ++n)
                    out << (n > 0 ? "," : "") << R"({"pitch": )" << 48 + random.nextInt (36)
                        << R"(, "originalVelocity": null, "originalDuration": null, "originalDeltaSr": null, "hasTuplet": false})";
                out << "]}";
            }
            out << R"(], "commandList": [)";
            const int commandStep = 1024 / juce::jmax (1, shape.controllerCommandsPerBar);
            // With four commands the texts start ~C1, ~-C11, ~C11 and ~-C1, so both command forms
            // meet both controllers.
            for (int c = 0; c < shape.controllerCommandsPerBar; ++c)
                out << (c > 0 ? "," : "") << R"({"position": )" << c * commandStep << R"(, "text": ")" << (c % 2 == 0 ? "~C" : "~-C")
                    << (c % 3 == 0 ? 1 : 11) << "," << random.nextInt (128) << R"(", "cmdType": 1})";
            // Each phantom note is a start with velocity 90 and an end with 0, 512 units later.
            // Each has its own pitch, so pairs in a bar cannot mix. The leading comma relies on at
            // least one controller command before it.
            for (int p = 0; p < shape.phantomNotesPerBar; ++p)
            {
                const int pitch = 72 + p;
                out << R"(,{"position": )" << p * 64 << R"(, "text": "~N)" << pitch << R"(,90", "cmdType": 2})"
                    << R"(,{"position": )" << p * 64 + 512 << R"(, "text": "~N)" << pitch << R"(,0", "cmdType": 2})";
            }
            out << "]}";
        }
        out << R"(], "commandNotesWings": []})";
    }
    out << R"(], "scoreMetadata": "{\"schemaVersion\":3,\"keyEditor\":{\"activeTool\":\"Pointer\"}}"})";
    return out.toString();
}
} // namespace ov::test
