// Standard MIDI Files written by an independent library, read into import content.
#include "ImportContentText.h"
#include "MidiOracle.h"
#include "NamedPipe.h"

#include "products/dvk/MidiImport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using ov::test::MidiOracle;

// Builds one event from its JSON text, for cases that a plain start-and-end note cannot express.
// Ticks are absolute, counted from the start of the track, and channels start at 0.
juce::var ev (const juce::String& json)
{
    return MidiOracle::event (json);
}

// One track's events, given in full.
juce::Array<juce::var> events (std::initializer_list<juce::var> list)
{
    return juce::Array<juce::var> (list);
}

// Puts several event lists into a single track. Passed to MidiOracle::file as separate elements
// they would become separate tracks, and so separate staves.
juce::Array<juce::var> join (std::initializer_list<juce::Array<juce::var>> parts)
{
    juce::Array<juce::var> all;
    for (const auto& p : parts)
        all.addArray (p);
    return all;
}

// One row of the import table. The expected text has a line for each staff, "index: " followed by
// its notes as start/pitch/duration/velocity/bar/position in bar/voice, then the total length.
// Lengths are in ticks of 256 to a quarter, so 480 file ticks at division 480 read as 256.
struct ImportCase
{
    const char* name;
    // A function rather than a finished value, so the file is built when its test runs and not
    // while the table is being initialised.
    std::function<juce::var()> file;
    // The grid that starts and lengths are rounded to; the prefix "off:" keeps the notes
    // unrounded.
    const char* snap;
    const char* expected;
};

// The var shares its object with the caller's, so the header is changed in place; the return value
// only lets the call be nested.
juce::var withRawDivision (juce::var file, int division)
{
    file["header"].getDynamicObject()->setProperty ("rawTimeDivision", division);
    return file;
}

// The header counts 25 frames of 40 ticks instead of ticks per beat. The expected result ignores
// that rate: with 960 to the quarter, the note from 960 to 1920 lands at 256 and lasts 256.
juce::var smpteFile()
{
    auto file = MidiOracle::file (1, 480, { MidiOracle::note (1, 60, 90, 960, 1920) });
    auto* header = file["header"].getDynamicObject();
    header->removeProperty ("ticksPerBeat");
    header->setProperty ("framesPerSecond", 25);
    header->setProperty ("ticksPerFrame", 40);
    return file;
}

// In the first two rows, 30 and 60 file ticks are 16 and 32 of the import's ticks. On the
// sixteenth grid of 64, 16 rounds to nothing and the note is dropped, while 32 rounds up to 64. In
// the last row the start at 1910 is about 1019, inside bar 0; it snaps to 1024 but keeps bar 0, so
// its position in the bar equals the full bar length.
const ImportCase importCases[] = {
    { "ShortNotesOnASixteenthGrid",
      [] { return MidiOracle::file (1, 480, { join ({ MidiOracle::note (1, 60, 80, 0, 30), MidiOracle::note (1, 62, 81, 0, 60) }) }); },
      "Sixteenth", "0: 0/62/64/81/0/0/1\ntotal 64" },
    { "ShortNotesWithQuantizingOff",
      [] { return MidiOracle::file (1, 480, { join ({ MidiOracle::note (1, 60, 80, 0, 30), MidiOracle::note (1, 62, 81, 0, 60) }) }); },
      "off:Sixteenth", "0: 0/60/16/80/0/0/2 0/62/32/81/0/0/1\ntotal 32" },
    { "ADivisionOfZeroReadsAs960",
      [] { return withRawDivision (MidiOracle::file (1, 480, { MidiOracle::note (1, 60, 90, 960, 1920) }), 0); },
      "Sixteenth", "0: 256/60/256/90/0/256/1\ntotal 512" },
    { "AnSmpteDivisionReadsAs960", smpteFile, "Sixteenth", "0: 256/60/256/90/0/256/1\ntotal 512" },
    { "TypeZeroSplitsByChannelInChannelOrder",
      [] { return MidiOracle::file (0, 480, { join ({ MidiOracle::note (10, 36, 100, 0, 480), MidiOracle::note (2, 60, 70, 480, 960) }) }); },
      "Sixteenth", "0: 256/60/256/70/0/256/1\n1: 0/36/256/100/0/0/1\ntotal 512" },
    { "TypeOneKeepsNotesOfTrackZeroAsTheFirstStaff",
      [] { return MidiOracle::file (1, 480, { MidiOracle::note (1, 72, 64, 0, 480), MidiOracle::note (1, 60, 65, 0, 480) }); },
      "Sixteenth", "0: 0/72/256/64/0/0/1\n1: 0/60/256/65/0/0/1\ntotal 256" },
    { "ARepeatedNoteOnEndsTheSoundingNote",
      [] {
          // The second note-on at 480 closes the first note at 256 and opens another, which the
          // single note-off at 960 ends at 512.
          return MidiOracle::file (1, 480, { events ({ ev (R"({"tick": 0, "type": "noteOn", "channel": 0, "noteNumber": 60, "velocity": 90})"),
                                                       ev (R"({"tick": 480, "type": "noteOn", "channel": 0, "noteNumber": 60, "velocity": 91})"),
                                                       ev (R"({"tick": 960, "type": "noteOff", "channel": 0, "noteNumber": 60, "velocity": 0})") }) });
      },
      "Sixteenth", "0: 0/60/256/90/0/0/1 256/60/256/91/0/256/1\ntotal 512" },
    { "ANoteOpenAtTheTrackEndEndsWithTheTrack",
      [] {
          // There is no note-off. The controller event only pushes the track end out to tick 1440,
          // which gives the note its length of 768.
          return MidiOracle::file (1, 480, { events ({ ev (R"({"tick": 0, "type": "noteOn", "channel": 0, "noteNumber": 60, "velocity": 90})"),
                                                       ev (R"({"tick": 1440, "type": "controller", "channel": 0, "controllerType": 7, "value": 100})") }) });
      },
      "Sixteenth", "0: 0/60/768/90/0/0/1\ntotal 768" },
    { "ASixNoteChordFillsFourVoicesFromTheTop",
      [] {
          juce::Array<juce::var> chord;
          // Added from the lowest pitch up, while voices are dealt from the highest down: 69, 67,
          // 65 and 64 take voices 1 to 4, and the two left over, 62 and 60, go to voice 1.
          for (int pitch : { 60, 62, 64, 65, 67, 69 })
              chord.addArray (MidiOracle::note (1, pitch, 90, 0, 480));
          return MidiOracle::file (1, 480, { chord });
      },
      "Sixteenth",
      "0: 0/60/256/90/0/0/1 0/62/256/90/0/0/1 0/64/256/90/0/0/4 0/65/256/90/0/0/3 0/67/256/90/0/0/2 0/69/256/90/0/0/1\ntotal 256" },
    { "ThreeFourFromTheStartMakesBarsOf768",
      [] {
          // Three quarters of 256 make a bar of 768, so the notes at 1440 and 2880 start bars 1
          // and 2 exactly.
          return MidiOracle::file (1, 480, { join ({ events ({ ev (R"({"tick": 0, "type": "timeSignature", "numerator": 3, "denominator": 4, "metronome": 24, "thirtyseconds": 8})") }),
                                                     MidiOracle::note (1, 60, 90, 1440, 1920), MidiOracle::note (1, 62, 90, 2880, 3360) }) });
      },
      "Sixteenth", "0: 768/60/256/90/1/0/1 1536/62/256/90/2/0/1\ntotal 1792" },
    { "SixEightInTheMiddleOfABarTakesEffectAtTheNextBar",
      [] {
          // Tick 960 is 512, halfway through the first 4/4 bar. That bar keeps its 1024 ticks and
          // the 6/8 bars of 768 follow, so bar 2 starts at 1792, where the note at 3360 falls.
          return MidiOracle::file (1, 480, { join ({ events ({ ev (R"({"tick": 960, "type": "timeSignature", "numerator": 6, "denominator": 8, "metronome": 24, "thirtyseconds": 8})") }),
                                                     MidiOracle::note (1, 60, 90, 1920, 2400), MidiOracle::note (1, 62, 90, 3360, 3840) }) });
      },
      "Sixteenth", "0: 1024/60/256/90/1/0/1 1792/62/256/90/2/0/1\ntotal 2048" },
    { "ANoteSnappedOverABarLineKeepsItsBar",
      [] { return MidiOracle::file (1, 480, { MidiOracle::note (1, 60, 90, 1910, 2400) }); },
      "Quarter", "0: 1024/60/256/90/0/1024/1\ntotal 1280" },
};

class DvkImport : public ::testing::TestWithParam<ImportCase>
{
};

TEST_P (DvkImport, ReadsTheFileAsTheLibraryWroteIt)
{
    MidiOracle oracle;
    const auto file = oracle.write ("case.mid", GetParam().file());
    juce::var content;
    const auto result = dvk::readMidiFile (file, content, dvk::SnapSettings::fromString (GetParam().snap));
    ASSERT_TRUE (result.wasOk()) << result.getErrorMessage();
    EXPECT_EQ (ov::test::importContentText (content), juce::String (GetParam().expected));
}

// The row names become test names, so they must be unique and made of letters and digits only.
INSTANTIATE_TEST_SUITE_P (Cases, DvkImport, ::testing::ValuesIn (importCases),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (DvkImportFiles, TwoFilesGiveStavesBelowEachOtherAndTheLongerLength)
{
    MidiOracle oracle;
    const auto a = oracle.write ("a.mid", MidiOracle::file (1, 480, { MidiOracle::note (1, 60, 90, 0, 480) }));
    // A type 0 file with two channels gives two staves, numbered on from the one staff of the
    // first file. Its last note ends at 1920, which is 1024 and longer than the first file's 256,
    // so it sets the total.
    const auto b = oracle.write ("b.mid", MidiOracle::file (0, 480, { join ({ MidiOracle::note (1, 64, 90, 960, 1920),
                                                                             MidiOracle::note (3, 67, 90, 0, 480) }) }));
    juce::var content;
    juce::StringArray errors;
    const auto missing = oracle.folder().getChildFile ("gone.mid");
    // The missing file stands between the good ones: it adds a line to the errors, takes no staff
    // index and does not fail the whole import.
    ASSERT_TRUE (dvk::importMidiFiles ({ a, missing, b }, content, {}, errors).wasOk());
    EXPECT_EQ (ov::test::importContentText (content), "0: 0/60/256/90/0/0/1\n"
                                                      "1: 512/64/512/90/0/512/1\n"
                                                      "2: 0/67/256/90/0/0/1\n"
                                                      "total 1024");
    EXPECT_EQ (errors.joinIntoString ("|"), "gone.mid: MIDI file does not exist.");
}

TEST (DvkImportFiles, EachFailureHasItsText)
{
    MidiOracle oracle;
    const auto dir = oracle.folder();
    dir.getChildFile ("text.mid").replaceWithText ("not a MIDI file at all");
    const auto noTracks = oracle.write ("none.mid", MidiOracle::file (1, 480, {}));
    const auto noNotes = oracle.write ("tempo.mid", MidiOracle::file (1, 480, { events ({ ev (R"({"tick": 0, "type": "setTempo", "microsecondsPerBeat": 500000})") }) }));
    // A length of 30 ticks is 16, which rounds to zero on the sixteenth grid. With its only note
    // gone, the file gets the same text as one that never had notes.
    const auto tooShort = oracle.write ("short.mid", MidiOracle::file (1, 480, { MidiOracle::note (1, 60, 90, 0, 30) }));
    // Opening a pipe for reading can block until a writer comes, so the import has to find out
    // what kind of file it is before it opens it.
    const ov::test::NamedPipe pipe (dir.getChildFile ("pipe.mid"));
    ASSERT_TRUE (pipe.made);

    const struct
    {
        juce::File file;
        const char* snap;
        const char* text;
    } cases[] = {
        { dir.getChildFile ("gone.mid"), "", "MIDI file does not exist." },
        { dir, "", "MIDI file does not exist." },
        { dir.getChildFile ("text.mid"), "", "Could not read MIDI file." },
        { noTracks, "", "MIDI file contains no tracks." },
        { noNotes, "", "MIDI file contains no note data." },
        { tooShort, "Sixteenth", "MIDI file contains no note data." },
        { pipe.file, "", "MIDI file is not a regular file." },
    };
    for (const auto& c : cases)
    {
        // Filled beforehand, so a void value afterwards proves that the failure cleared it.
        juce::var content = "left over";
        const auto result = dvk::readMidiFile (c.file, content, dvk::SnapSettings::fromString (c.snap));
        EXPECT_EQ (result.getErrorMessage(), juce::String (c.text)) << c.file.getFileName();
        EXPECT_TRUE (content.isVoid()) << c.file.getFileName();
    }

    juce::var content;
    juce::StringArray errors;
    EXPECT_EQ (dvk::importMidiFiles ({}, content, {}, errors).getErrorMessage(), "No MIDI files to import.");
    // When no file can be read, the call itself fails, and its message has one line per file, each
    // starting with the file name.
    const auto all = dvk::importMidiFiles ({ dir.getChildFile ("gone.mid"), dir.getChildFile ("text.mid") }, content, {}, errors);
    EXPECT_EQ (all.getErrorMessage(), "gone.mid: MIDI file does not exist.\ntext.mid: Could not read MIDI file.");
    EXPECT_TRUE (content.isVoid());
    EXPECT_FALSE (pipe.releasedAReader()) << "the pipe was waited on";
}

// The user looks for a file that failed by its name: quotes, backslashes, letters beyond ASCII and a
// long name are shown as they are on disk; only what would break the line is escaped.
TEST (DvkImportFiles, AFailedFileIsNamedAsItIsOnDisk)
{
    // This folder is never created and its name is unique, so each import fails in the same way
    // and only the shown name differs.
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("dvk-unmade-" + juce::Uuid().toString());
    // Given as UTF-8 bytes through CharPointer_UTF8, since a plain char literal passed to
    // juce::String is expected to be ASCII.
    const auto etude = juce::String (juce::CharPointer_UTF8 ("\xc3\x89tude f\xc3\xbcr Klavier ")) + juce::String::repeatedString ("long ", 30) + ".mid";
    const struct
    {
        juce::String name, shown;
    } cases[] = {
        { "Bach \"Air\" \\ take 2.mid", "Bach \"Air\" \\ take 2.mid" },
        { etude, etude },
        { "a\nb.mid", "a\\nb.mid" },
    };
    // Only the line break in the last name is escaped, to a backslash and an n: messages for
    // several files are separated by line breaks, so a raw one would look like a second entry.
    for (const auto& c : cases)
    {
        juce::var content;
        juce::StringArray errors;
        EXPECT_EQ (dvk::importMidiFiles ({ folder.getChildFile (c.name) }, content, {}, errors).getErrorMessage(),
                   c.shown + ": MIDI file does not exist.");
    }
}

TEST (DvkPasteContent, NotesBecomeFiveNumberArraysWithDurationAndVoiceAtLeastOne)
{
    // Input with deliberate flaws: a duration and a voice of 0, which become 1; a start given as
    // text, read as 20; a pitch of 61.7, cut to 61; and a number and a string where a note and a
    // staff belong, both left out. The second note has no bar fields, as the result does not use
    // them.
    const auto content = juce::JSON::parse (R"({"staffList": [
        {"relativeStaffIndex": 0, "noteList": [
            {"relativeTicks": 10, "pitch": 60, "duration": 0, "velocity": 90, "relativeBarIndex": 0, "positionInBar": 10, "voice": 0},
            {"relativeTicks": "20", "pitch": 61.7, "duration": 5, "velocity": 91, "voice": 3}, 7]},
        "not a staff",
        {"relativeStaffIndex": 1, "noteList": []}], "totalTicks": 25})");
    // Each note becomes start, pitch, duration, velocity, voice. The comparison is on the text, so
    // the order of the properties counts too, with totalTicks first. A staff without notes stays
    // in the list.
    EXPECT_EQ (juce::JSON::toString (dvk::buildMidiContent (content), true),
               R"({"totalTicks": 25, "staffList": [{"relativeStaffIndex": 0, "noteList": [[10, 60, 1, 90, 1], [20, 61, 5, 91, 3]]}, {"relativeStaffIndex": 1, "noteList": []}]})");
}
} // namespace
